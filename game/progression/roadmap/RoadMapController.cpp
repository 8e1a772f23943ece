/*
 * Binds a level set to the buttons found under one root, decides where the camera looks and passes
 * a clicked level on. Init has to run first: it fills the button list that the lookups, the moves
 * and the click handler walk. Camera motion goes through the controls: a glide is a routine that
 * hands them a new focus each frame, and they ease the camera towards it. A new touch, or
 * switching the controls off, stops the glides.
 */
#include "game/progression/roadmap/RoadMapController.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Transform.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/roadmap/RoadMapButton.h"
#include "game/progression/roadmap/RoadMapControls.h"
#include "game/ui/tweens/TweenTime.h"

REFLECT_TYPE(RoadMapController);

void RoadMapController::Reflect(engine::TypeBuilder<RoadMapController>& t) {
    t.Base<engine::Behaviour>()
        .Field("camControls", &RoadMapController::camControls)
        .Field("camera", &RoadMapController::camera)
        .Field("highlightObject", &RoadMapController::highlightObject)
        .Field("pressObject", &RoadMapController::pressObject)
        .Field("buttonsRoot", &RoadMapController::buttonsRoot);
}

void RoadMapController::Awake() {
    // A glide rewrites the camera target each frame, so one left running would overwrite what the
    // drag sets.
    if (RoadMapControls* controls = camControls.get())
        controls->InputStarted.Subscribe(this, &RoadMapController::StopGlides);
}

float RoadMapController::ZOf(const RoadMapButton* button) {
    return button->transform()->position().z;
}

void RoadMapController::CollectButtons() {
    levelsButtons.clear();
    if (engine::Transform* root = buttonsRoot.get())
        for (RoadMapButton* b : root->GetComponentsInChildren<RoadMapButton>(true))
            levelsButtons.emplace_back(b);
    // Stable, so buttons at equal z keep the order they were collected in. Buttons at z 30, 10 and
    // 20 end up as 10, 20, 30 and take levels 0, 1 and 2.
    std::stable_sort(levelsButtons.begin(), levelsButtons.end(),
                     [](const auto& a, const auto& b) { return ZOf(a.get()) < ZOf(b.get()); });
}

void RoadMapController::Init(LevelsData* set) {
    RoadMapControls* controls = camControls.get();
    // The controls move the camera in LateUpdate only while this is on, so without it the glide
    // started below would not show.
    if (controls) controls->IsActive = true;
    levelsData = set;
    CollectButtons();
    engine::SceneManager::SetActiveScene(gameObject()->scene());

    const int levels = set ? static_cast<int>(set->data.size()) : 0;
    // With 12 levels and 10 buttons the last two levels get no button; with 8 levels, buttons 8
    // and 9 are switched off below.
    const int bound = std::min(levels, static_cast<int>(levelsButtons.size()));
    for (int i = 0; i < static_cast<int>(levelsButtons.size()); ++i) {
        RoadMapButton* button = levelsButtons[static_cast<size_t>(i)].get();
        if (i < bound) {
            // The button gets the address of the element inside the set, and later lookups compare
            // these addresses, so the set must stay alive and its elements in place while bound.
            // Index 0 is shown as number 1.
            button->Init(&set->data[static_cast<size_t>(i)], i + 1, set->IsLevelUnlocked(i));
            // Once per button, also when a road map is bound again.
            button->Clicked.Unsubscribe(this, &RoadMapController::HandleButtonClick);
            button->Clicked.Subscribe(this, &RoadMapController::HandleButtonClick);
        } else {
            button->gameObject()->SetActive(false);
        }
    }

    int nextIndex = -1;
    LevelData* next = set ? set->FindFirstUncompleted(nextIndex, true) : nullptr;
    RoadMapButton* nextButton = GetLevelButton(next);
    LevelData* lastLevel = set ? set->LastLevel() : nullptr;
    RoadMapButton* lastButton = GetLevelButton(lastLevel);
    if (nextButton) nextButton->SetSelected();

    // Both jumps are forced, so the map opens already in place instead of easing in from where the
    // camera stood. With neither button the camera is left alone.
    if (!lastButton) {
        if (nextButton && controls) controls->FocusTo(ZOf(nextButton), true);
    } else {
        // GetLevelButton returns null for a null level, so lastButton implies a set and nextButton
        // implies next; the dereferences below rely on that. With the last level at index 4, the
        // glide starts only if the next one is at index 5.
        if (controls) controls->FocusTo(ZOf(lastButton), true);
        // The level played last was just completed: move on to the one it unlocked.
        if (nextButton && nextIndex == set->GetLevelDataIndex(lastLevel) + 1 && !next->isCompleted)
            StartGlide(ZOf(lastButton), ZOf(nextButton), GLIDE_DELAY, 1.0f);
    }

    if (engine::GameObject* highlight = highlightObject.get(); highlight && nextButton)
        highlight->transform()->SetPosition(nextButton->transform()->position());
    if (engine::GameObject* press = pressObject.get()) press->SetActive(false);
}

void RoadMapController::Render(bool render) {
    if (engine::Camera* c = camera.get()) c->SetEnabled(render);
    if (RoadMapControls* controls = camControls.get()) controls->SetEnabled(render);
}

void RoadMapController::SetControlsActive(bool active) {
    if (RoadMapControls* controls = camControls.get()) controls->IsActive = active;
    if (!active) StopGlides();
}

void RoadMapController::MoveToLevel(int levelIndex, bool highlight, float speed) {
    RoadMapButton* button = GetLevelButton(levelIndex);
    RoadMapControls* controls = camControls.get();
    // A button beyond the set's levels is switched off and shows nothing to move to.
    if (!button || !button->GetLevelData() || !controls) return;
    if (highlight) button->Highlight();
    // Both ends are focus positions, not camera positions, so the camera's own offset plays no
    // part here. At speed 1 the glide takes about a second, at speed 2 about half.
    StartGlide(controls->FocusPosition(), ZOf(button), 0.0f, speed);
}

void RoadMapController::MoveToNextLevel() {
    RoadMapControls* controls = camControls.get();
    if (!levelsData || !controls) return;
    // Needed only as an argument for the search; the button is found through the level it returns.
    int index = -1;
    RoadMapButton* button = GetLevelButton(levelsData->FindFirstUncompleted(index, true));
    if (button) StartGlide(controls->FocusPosition(), ZOf(button), 0.0f, 1.0f);
}

RoadMapButton* RoadMapController::GetLevelButton(const LevelData* level) const {
    if (!level) return nullptr;
    // Matches by address, not by content: a copy of a level finds no button.
    for (const auto& b : levelsButtons)
        if (RoadMapButton* button = b.get(); button && button->GetLevelData() == level) return button;
    return nullptr;
}

RoadMapButton* RoadMapController::GetLevelButton(int index) const {
    if (index < 0 || index >= static_cast<int>(levelsButtons.size())) return nullptr;
    return levelsButtons[static_cast<size_t>(index)].get();
}

bool RoadMapController::FindNextLevelButton(const LevelData* level, RoadMapButton*& button) const {
    button = nullptr;
    if (!level) return false;
    for (size_t i = 0; i < levelsButtons.size(); ++i) {
        const RoadMapButton* b = levelsButtons[i].get();
        if (!b || b->GetLevelData() != level) continue;
        // With ten buttons, a completed level at index 3 gives button 4, an uncompleted one gives
        // button 3, and a completed one at index 9 stays at 9. The list can't be empty inside this
        // loop, so the subtraction does not wrap.
        const size_t next = level->isCompleted ? std::min(i + 1, levelsButtons.size() - 1) : i;
        button = levelsButtons[next].get();
        return button != nullptr;
    }
    return false;
}

void RoadMapController::UnpressAllButtons() {
    for (const auto& b : levelsButtons)
        if (RoadMapButton* button = b.get()) button->SetPressed(false);
    if (engine::GameObject* press = pressObject.get()) press->SetActive(false);
}

engine::Vector2 RoadMapController::WorldPointToViewPoint(engine::Vector3 worldPoint) const {
    if (const engine::Camera* c = camera.get()) {
        const engine::Vector3 v = c->BentWorldToViewportPoint(worldPoint);
        return {v.x, v.y};
    }
    return {};
}

void RoadMapController::HandleButtonClick(LevelData* level) {
    RoadMapButton* pressed = nullptr;
    for (const auto& b : levelsButtons) {
        RoadMapButton* button = b.get();
        if (!button) continue;
        const bool shows = button->GetLevelData() == level;
        // The same pass presses the clicked button and releases the others, so an earlier choice
        // needs no separate reset.
        button->SetPressed(shows);
        if (shows) pressed = button;
    }
    if (engine::GameObject* press = pressObject.get(); press && pressed) {
        press->transform()->SetPosition(pressed->transform()->position());
        press->SetActive(true);
    }
    // Raised last, so a subscriber already finds the buttons and the press marker in their new
    // state.
    LevelSelected.Raise(level);
}

// ---- glides ----

bool RoadMapController::IsGliding() const {
    // Finished handles stay listed until the next StartGlide, so a filled list does not prove a
    // running glide; the scheduler has to be asked.
    for (engine::RoutineHandle h : glides)
        if (engine::RoutineScheduler::Main().IsRunning(h)) return true;
    return false;
}

void RoadMapController::StartGlide(float fromZ, float toZ, float delay, float speed) {
    // Each glide runs on its own; finished ones are dropped so the list stays short.
    std::erase_if(glides,
                  [](engine::RoutineHandle h) { return !engine::RoutineScheduler::Main().IsRunning(h); });
    if (engine::RoutineHandle h = StartRoutine(GlideRoutine(fromZ, toZ, delay, speed))) glides.push_back(h);
}

void RoadMapController::StopGlides() {
    for (engine::RoutineHandle h : glides) StopRoutine(h);
    glides.clear();
}

// Moves the focus in a straight line from fromZ to toZ as p runs from 0 to 1: from 10 to 30, p =
// 0.25 gives 15. The focus is not forced, so the camera eases after it and may still be moving
// when the routine has ended.
engine::Routine RoadMapController::GlideRoutine(float fromZ, float toZ, float delay, float speed) {
    if (delay > 0.0f) co_await engine::WaitForSecondsRealtime(delay);
    float p = 0.0f;
    while (true) {
        // Looked up again each frame, because the controls may go away while the routine is
        // suspended.
        RoadMapControls* controls = camControls.get();
        if (!controls) co_return;
        p += tween_time::ClampedRealStep(RoadMapControls::MAX_STEP) * speed;
        if (p > 1.0f) {
            // The last step usually overshoots 1, so the exact end is set here instead of a blend
            // past it.
            controls->FocusTo(toZ, false);
            co_return;
        }
        controls->FocusTo(engine::Mathf::Lerp(fromZ, toZ, p), false);
        co_await engine::NextFrame();
    }
}
