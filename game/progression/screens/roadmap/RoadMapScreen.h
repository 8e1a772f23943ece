#pragma once
// The road-map window: opening it loads the current level set's road-map scene next to the main
// scene, closing it unloads that scene, and a change of the current set while it is open loads
// the new set's. The level the player taps on the map goes to the interface root. Scene loads and
// unloads run one at a time, in the order asked; a close asked during a load waits for it.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "game/ui/windows/UIWindow.h"

namespace engine {
class Scene;
}
struct LevelData;
class LevelsData;
class LevelsManager;
class RoadMapController;
class RoadMapLevelWindow;
class UIController;

class RoadMapScreen : public UIWindow {
public:
    // Starts the work and returns its promise.
    using PromiseFactory = std::function<engine::Promise<>()>;

    // The interface root runs the factory inside the loading window.
    engine::Event<PromiseFactory> RoadMapChangeRequested;
    engine::Ref<RoadMapLevelWindow> levelWindow;
    engine::Ref<UIController> uiController;      // injected
    engine::Ref<LevelsManager> levelsManager;    // injected

    // Opens once the scene is in; while it loads the window stays inactive and its open
    // promises pending. On an open screen the open promises resolve at once.
    void Open() override;
    // Resolves the close promises once the scene is unloaded.
    void Close() override;
    // Also closes a screen whose scene is still loading: the close waits for the load.
    engine::Promise<> ClosePromise();
    // The map's camera and controls on or off; off also cancels the level window.
    virtual void RenderScene(bool render);
    // Through the loading window: makes the set current and reloads the map to it.
    void ChangeRoadmap(LevelsData* levelsSet);

    void HandleRoadmapLevelSelection(LevelData* level);
    void HandleLevelsSetChange(LevelsData* set);

    // The controller of the loaded map; none while no map is loaded.
    RoadMapController* GetRoadMapController() const;
    // The loaded road-map scene; none while none is.
    engine::Scene* RoadMapScene() const;
    // A scene load or unload is under way or waiting.
    bool IsBusy() const { return pendingWork_ > 0; }

    static void Reflect(engine::TypeBuilder<RoadMapScreen>& t);

protected:
    void InitializeInternal() override;

private:
    using Work = engine::Routine (RoadMapScreen::*)(LevelsData*);

    // Runs the work after the work asked before it; resolves when it ends, rejects when it throws.
    engine::Promise<> InTurn(Work work, LevelsData* set);
    engine::Routine RunInTurn(engine::Promise<> previous, Work work, LevelsData* set, engine::Promise<> done);
    engine::Routine OpenAsync(LevelsData* set);
    engine::Routine CloseAsync(LevelsData* unused);
    engine::Routine ReloadAsync(LevelsData* set);
    engine::Routine LoadRoadMapScene(LevelsData* levelsData);
    engine::Routine UnloadRoadMapScene();
    void SubscribeToSetChanges();

    engine::Ref<RoadMapController> roadMapController_;
    engine::Scene* roadMapScene = nullptr;
    std::string roadMapSceneName_;
    std::optional<engine::Promise<>> lastWork_;
    int pendingWork_ = 0;
    bool opening_ = false;         // an open waits for its scene
    bool closing_ = false;         // a close waits for its unload
    bool subscribed_ = false;      // to the current set's changes
    bool changingSet_ = false;     // ChangeRoadmap sets the set and reloads by itself
    bool lastLoadFailed_ = false;  // the last scene load found no scene
};
