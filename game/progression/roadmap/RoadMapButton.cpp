/*
 * Shows one level on the road map and turns clicks into events, one of which carries that level.
 * Init binds the level and picks the visible objects; an inactive button ignores clicks and
 * presses. The press movement and the highlight pulse run as routines that advance by a capped
 * real-time step each frame and fetch their target again each time, so one that is gone is passed
 * over. Selection uses the multiply colour and the pulse the add colour, so neither overwrites the
 * other.
 */
#include "game/progression/roadmap/RoadMapButton.h"

#include <cmath>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/progression/data/LevelData.h"
#include "game/ui/tweens/TweenTime.h"
#include "game/world/objects/WarplineToonShaderData.h"

REFLECT_TYPE(RoadMapButton);

namespace {
constexpr float MAX_STEP = 0.05f;  // real seconds a frame may advance the animations
const engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}
}  // namespace

void RoadMapButton::Reflect(engine::TypeBuilder<RoadMapButton>& t) {
    t.Base<engine::Behaviour>()
        .Field("activeObject", &RoadMapButton::activeObject)
        .Field("disabledObject", &RoadMapButton::disabledObject)
        .Field("completedObject", &RoadMapButton::completedObject)
        .Field("levelIndexLabel", &RoadMapButton::levelIndexLabel)
        .Field("activeButtonColorizer", &RoadMapButton::activeButtonColorizer)
        .Field("normalColor", &RoadMapButton::normalColor)
        .Field("selectColor", &RoadMapButton::selectColor)
        .Field("highlightColor", &RoadMapButton::highlightColor)
        .Field("highlightAnimationSpeed", &RoadMapButton::highlightAnimationSpeed)
        .Field("highlightAnimationCycles", &RoadMapButton::highlightAnimationCycles)
        .Field("OnClick", &RoadMapButton::OnClick)
        .Field("animRoot", &RoadMapButton::animRoot)
        .Field("normalPosition", &RoadMapButton::normalPosition)
        .Field("pressedPosition", &RoadMapButton::pressedPosition)
        .Field("animationSpeed", &RoadMapButton::animationSpeed);
}

void RoadMapButton::Init(LevelData* level, int levelIndex, bool active) {
    if (!level) {
        SetActive(false);
        return;
    }
    levelData = level;
    SetActive(active);
    // Has to follow SetActive, which hides this mark for an inactive button but never shows it.
    Show(completedObject, active && level->isCompleted);
    if (engine::TextMesh* label = levelIndexLabel.get()) label->SetText(std::to_string(levelIndex));
}

void RoadMapButton::SetActive(bool active) {
    isActive = active;
    Show(activeObject, active);
    Show(disabledObject, !active);
    if (!active) Show(completedObject, false);
    // Also clears a selection, since SetSelected writes the same colour.
    if (WarplineToonShaderData* colorizer = activeButtonColorizer.get()) colorizer->SetMultColor(normalColor);
}

void RoadMapButton::OnPointerClick() {
    if (!isActive) return;
    OnClick.Invoke();
    Clicked.Raise(levelData);
}

void RoadMapButton::SetPressed(bool pressed) {
    if (!isActive || pressed == isPressed) return;
    // Stopped first, or the old and the new routine would both move animRoot.
    StopRoutine(pressRoutine);
    pressRoutine = StartRoutine(PressAnimationRoutine(pressed));
    isPressed = pressed;
}

void RoadMapButton::SetSelected() {
    if (WarplineToonShaderData* colorizer = activeButtonColorizer.get()) colorizer->SetMultColor(selectColor);
}

void RoadMapButton::Highlight() {
    StartRoutine(HighlightRoutine());
}

engine::Routine RoadMapButton::PressAnimationRoutine(bool press) {
    engine::Transform* root = animRoot.get();
    if (!root) co_return;
    // Starting from the present position lets a release in mid-press turn back without a jump.
    const engine::Vector3 start = root->localPosition();
    const engine::Vector3 target = press ? pressedPosition : normalPosition;
    float progress = 0.0f;
    while (progress <= 1.0f) {
        // With animationSpeed 8, frames of 0.05 s or longer add 0.4 each: progress runs 0.4, 0.8,
        // 1.2, and the clamp puts the last step on the target.
        progress += tween_time::ClampedRealStep(MAX_STEP) * animationSpeed;
        if (engine::Transform* r = animRoot.get())
            r->SetLocalPosition(start + (target - start) * engine::Mathf::Clamp01(progress));
        if (progress > 1.0f) break;
        co_await engine::NextFrame();
    }
}

engine::Routine RoadMapButton::HighlightRoutine() {
    // The test includes the limit, so a value of 2 gives three waves, for cycles 0, 1 and 2.
    for (int cycle = 0; static_cast<float>(cycle) <= highlightAnimationCycles; ++cycle) {
        float p = 0.0f;
        while (p <= 1.0f) {
            // Rises and falls once per cycle: p = 0 gives sin(-PI/2) = -1 and so wave 0, p = 0.5
            // gives 1, and p = 1 gives 0 again.
            const float wave = (std::sin((2.0f * p - 0.5f) * engine::Mathf::PI) + 1.0f) * 0.5f;
            if (WarplineToonShaderData* colorizer = activeButtonColorizer.get())
                colorizer->SetAddColor(engine::Color::Lerp(kClear, highlightColor, wave));
            p += tween_time::ClampedRealStep(MAX_STEP) * highlightAnimationSpeed;
            co_await engine::NextFrame();
        }
    }
    // The last sample may fall short of p = 1 and leave some tint, which is cleared here.
    if (WarplineToonShaderData* colorizer = activeButtonColorizer.get()) colorizer->SetAddColor(kClear);
}
