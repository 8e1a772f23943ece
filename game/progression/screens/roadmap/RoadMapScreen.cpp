/*
 * Keeps the road map's additive scene in step with the window and the current level set. Open,
 * Close, set changes and ChangeRoadmap hand a coroutine to InTurn, which chains it to the promise
 * of the work before it. LoadRoadMapScene fills the scene, its name and the controller, and
 * UnloadRoadMapScene clears them; the queue keeps two coroutines from changing that shared state
 * at once. The opening_ and closing_ flags are raised when the work is asked, so later calls can
 * see what is still waiting.
 */
#include "game/progression/screens/roadmap/RoadMapScreen.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "game/core/DIContainer.h"
#include "game/core/Extensions.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/roadmap/RoadMapController.h"
#include "game/progression/screens/roadmap/RoadMapLevelWindow.h"
#include "game/ui/UIController.h"

REFLECT_TYPE(RoadMapScreen);

namespace {
// Real seconds between two looks at a scene load or unload.
constexpr float SCENE_CHECK_INTERVAL = 0.001f;
}  // namespace

void RoadMapScreen::Reflect(engine::TypeBuilder<RoadMapScreen>& t) {
    t.Base<UIWindow>()
        .Field("levelWindow", &RoadMapScreen::levelWindow)
        .Inject("uiController", &RoadMapScreen::uiController)
        .Inject("levelsManager", &RoadMapScreen::levelsManager)
        .Method("RenderScene", &RoadMapScreen::RenderScene);
}

void RoadMapScreen::InitializeInternal() {
    UIWindow::InitializeInternal();
    DIContainer::InjectProperties(this);
}

RoadMapController* RoadMapScreen::GetRoadMapController() const { return roadMapController_.get(); }

engine::Scene* RoadMapScreen::RoadMapScene() const {
    // The handle is only good while the scene of that name is the one remembered.
    if (!roadMapScene || engine::SceneManager::GetSceneByName(roadMapSceneName_) != roadMapScene) return nullptr;
    return roadMapScene;
}

// ---- open and close ----

void RoadMapScreen::Open() {
    Initialize();
    if (opening_) {
        // The promises resolve when the scene is in.
    } else if (!closing_ && (GetRoadMapController() || IsOpened())) {
        // IsOpened covers a window that opened without a map, where there is no controller to
        // find.
        ResolveOpenPromises();
    } else {
        // An open asked while a close is pending also lands here: it queues behind the unload and
        // loads the map again.
        opening_ = true;
        // The set is read now, not when the work's turn comes; a null set opens the window without
        // a map.
        InTurn(&RoadMapScreen::OpenAsync, levelsManager ? levelsManager->CurrentLevelsSet() : nullptr);
    }
    SubscribeToSetChanges();
}

void RoadMapScreen::Close() {
    closing_ = true;
    InTurn(&RoadMapScreen::CloseAsync, nullptr);
    // Dropped at once rather than after the unload, so a set change in the meantime does not queue
    // a reload behind the close.
    if (subscribed_ && levelsManager)
        levelsManager->CurrentLevelsSetChanged.Unsubscribe(this, &RoadMapScreen::HandleLevelsSetChange);
    subscribed_ = false;
}

engine::Promise<> RoadMapScreen::ClosePromise() {
    // Closed but loading: the close waits for the load and unloads what it brought in.
    if (IsOpened() || IsBusy()) {
        // Taken before Close, so the request is already waiting when the close finishes.
        engine::Promise<> request = IfClose();
        Close();
        return request;
    }
    return UIWindow::ClosePromise();
}

void RoadMapScreen::SubscribeToSetChanges() {
    if (!levelsManager) return;
    // Removed and added again: one subscription however often the screen opens.
    levelsManager->CurrentLevelsSetChanged.Unsubscribe(this, &RoadMapScreen::HandleLevelsSetChange);
    levelsManager->CurrentLevelsSetChanged.Subscribe(this, &RoadMapScreen::HandleLevelsSetChange);
    subscribed_ = true;
}

engine::Routine RoadMapScreen::OpenAsync(LevelsData* set) {
    // A failed load returns normally, and lastLoadFailed_ is not looked at here, so the window
    // opens and its promises resolve even without a map.
    co_await LoadRoadMapScene(set);
    opening_ = false;
    ActivateForOpen();
    ResolveOpenPromises();
}

// The parameter exists to fit the Work type, so that InTurn can run this like the other work.
engine::Routine RoadMapScreen::CloseAsync(LevelsData*) {
    co_await UnloadRoadMapScene();
    closing_ = false;
    UIWindow::Close();
}

engine::Routine RoadMapScreen::ReloadAsync(LevelsData* set) {
    co_await UnloadRoadMapScene();
    co_await LoadRoadMapScene(set);
    // Unlike an open, a reload reports a failed load: the throw is caught in RunInTurn, which logs
    // it and rejects the promise ChangeRoadmap's factory returned.
    if (lastLoadFailed_) engine::Error("the road map of level set '" + (set ? set->name() : "") + "' did not load").Throw();
}

// ---- the set ----

void RoadMapScreen::RenderScene(bool render) {
    if (RoadMapController* controller = GetRoadMapController()) controller->Render(render);
    if (!render)
        if (RoadMapLevelWindow* window = levelWindow.get()) window->Cancel();
}

void RoadMapScreen::ChangeRoadmap(LevelsData* levelsSet) {
    // With no listener to run the factory, neither the current set nor the map changes.
    if (RoadMapChangeRequested.empty()) return;
    // The factory may run later, so it holds a reference it can test and resolves at once if the
    // screen is gone.
    engine::Ref<RoadMapScreen> self(this);
    RoadMapChangeRequested.Raise([self, levelsSet]() -> engine::Promise<> {
        if (!self) return engine::Promise<>::Resolved();
        // The set change and the reload are one reload: the set-changed handler stands aside.
        self->changingSet_ = true;
        if (self->levelsManager) self->levelsManager->SetCurrentLevelsSet(levelsSet);
        self->changingSet_ = false;
        return self->InTurn(&RoadMapScreen::ReloadAsync, levelsSet);
    });
}

void RoadMapScreen::HandleLevelsSetChange(LevelsData* set) {
    if (!subscribed_ || changingSet_) return;
    InTurn(&RoadMapScreen::ReloadAsync, set);
}

void RoadMapScreen::HandleRoadmapLevelSelection(LevelData* level) {
    if (UIController* controller = uiController.get()) controller->OnLevelSelectionConfirm(level);
    if (RoadMapController* map = GetRoadMapController()) map->UnpressAllButtons();
}

// ---- scene work, one at a time ----

engine::Promise<> RoadMapScreen::InTurn(Work work, LevelsData* set) {
    engine::Promise<> done;
    // The first work has no predecessor and gets a resolved promise. For an open, a close and a
    // reload asked in a row, the close waits for the open's promise and the reload for the
    // close's.
    engine::Promise<> previous = lastWork_ ? *lastWork_ : engine::Promise<>::Resolved();
    // Replaced before the routine starts, so work asked from inside this one queues behind it.
    lastWork_ = done;
    // The failure is logged where it happens; a caller that lets go of the promise has nothing to add.
    done.Catch([](const engine::Error&) {});
    // Counted from the request, not the start: one load running with a close waiting makes 2, and
    // IsBusy holds until both end.
    ++pendingWork_;
    engine::RoutineScheduler::Main().Start(RunInTurn(previous, work, set, done), nullptr, this);
    return done;
}

engine::Routine RoadMapScreen::RunInTurn(engine::Promise<> previous, Work work, LevelsData* set,
                                         engine::Promise<> done) {
    // Work that has already settled, well or badly, is not awaited.
    if (previous.IsPending()) {
        try {
            co_await previous;
        } catch (...) {
            // The earlier work's failure is its own caller's.
        }
    }
    std::string failure;
    bool failed = false;
    try {
        co_await (this->*work)(set);
    } catch (...) {
        failed = true;
        failure = engine::Error::FromCurrentException().message();
    }
    // Lowered on both outcomes and before the promise settles, so whoever continues from it no
    // longer finds this work counted in IsBusy.
    --pendingWork_;
    if (failed) {
        engine::Log::Error("[RoadMapScreen] " + failure);
        done.Reject(engine::Error(failure));
    } else {
        done.Resolve();
    }
}

engine::Routine RoadMapScreen::LoadRoadMapScene(LevelsData* levelsData) {
    // There is one handle for the scene; loading over it would lose track of the old scene and
    // leave it loaded.
    if (RoadMapScene()) co_await UnloadRoadMapScene();
    // Cleared ahead of the early return: a set that names no scene is not a failed load, and
    // ReloadAsync does not throw for it.
    lastLoadFailed_ = false;
    if (!levelsData || levelsData->roadMapLevel.empty()) co_return;
    // A copy, so the lookup and the messages after the waits use the name the load began with.
    const std::string name = levelsData->roadMapLevel;
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    while (load && !load->isDone()) co_await engine::WaitForSecondsRealtime(SCENE_CHECK_INTERVAL);
    engine::Scene* scene = load && !load->failed() ? engine::SceneManager::GetSceneByName(name) : nullptr;
    if (!scene) {
        // No map: the screen opens empty, so the splash and the loading cover still go.
        lastLoadFailed_ = true;
        engine::Log::Error("[RoadMapScreen] the road-map scene '" + name + "' of level set '" + levelsData->name() +
                           "' could not be loaded" + (load && load->failed() ? ": " + load->error() : "") +
                           "; no road map is shown");
        co_return;
    }
    // Remembered before the controller is looked for, so a scene without one can still be
    // unloaded.
    roadMapScene = scene;
    roadMapSceneName_ = name;
    RoadMapController* controller = Extensions::GetRootComponent<RoadMapController>(scene);
    if (!controller) {
        engine::Log::Warning("[RoadMapScreen] the road-map scene '" + name +
                             "' has no RoadMapController on a root object: no level can be picked on it");
        co_return;
    }
    roadMapController_ = controller;
    controller->Init(levelsData);
    // Subscribed after Init, so a selection raised during the set-up does not reach the handler.
    controller->LevelSelected.Subscribe(this, &RoadMapScreen::HandleRoadmapLevelSelection);
}

engine::Routine RoadMapScreen::UnloadRoadMapScene() {
    if (RoadMapController* controller = GetRoadMapController()) {
        // The level window belongs to a choice on this map, so it goes before the map does.
        if (RoadMapLevelWindow* window = levelWindow.get()) window->Close();
        controller->LevelSelected.Unsubscribe(this, &RoadMapScreen::HandleRoadmapLevelSelection);
    }
    roadMapController_.Reset();
    engine::Scene* scene = RoadMapScene();
    const std::string name = roadMapSceneName_;
    // Forgotten before the wait, with copies kept for the unload: RoadMapScene already answers
    // null while the scene is going, and a failed unload does not bring it back.
    roadMapScene = nullptr;
    roadMapSceneName_.clear();
    if (!scene) co_return;
    std::shared_ptr<engine::AsyncOperation> unload = engine::SceneManager::UnloadSceneAsync(scene);
    while (unload && !unload->isDone()) co_await engine::WaitForSecondsRealtime(SCENE_CHECK_INTERVAL);
    // The close goes on either way: a scene that would not go is not shown again.
    if (!unload || unload->failed())
        engine::Log::Error("[RoadMapScreen] the road-map scene '" + name + "' could not be unloaded" +
                           (unload ? ": " + unload->error() : ""));
}
