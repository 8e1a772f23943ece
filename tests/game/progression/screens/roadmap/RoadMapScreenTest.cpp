// The road-map screen on the game's main scene: its scene comes and goes with the window, one
// load or unload at a time; a close asked during a load waits for it, a failed reload rejects,
// and a second open changes nothing.
#include "game/progression/screens/roadmap/RoadMapScreen.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/runtime/Assets.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Settings.h"
#include "game/core/DIContainer.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/roadmap/RoadMapController.h"
#include "game/progression/screens/roadmap/RoadMapLevelWindow.h"
#include "game/save/PersistanceManager.h"
#include "game/ui/UIController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// Runs the real start of the "Main" scene and follows the road-map screen through its promises,
// its controller and the list of loaded scenes. Setup points the engine's global stores at a fresh
// folder and clears them before the project and the scene load, then takes the screen from the
// interface root and the levels from the container. Loads and unloads finish over several frames,
// so each test first steps frames until the screen reaches the state it needs, and only then acts.
class RoadMapScreenTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The folder is switched before the settings reopen, so that they open in this test's own
        // folder.
        engine::DataFolder::Set(folder.path());
        engine::Settings::Reopen();
        engine::Config::Clear();
        engine::Assets::Clear();
        ASSERT_TRUE(engine::Project::Get().Load());
        ASSERT_NE(engine::SceneManager::LoadScene("Main"), nullptr);
        ui = DIContainer::Get<UIController>();
        ASSERT_NE(ui, nullptr);
        screen = ui->roadMapScreen.get();
        ASSERT_NE(screen, nullptr);
        levels = DIContainer::Get<LevelsManager>();
    }
    // The world is torn down first, while the project and assets its objects were built from still
    // exist; the global stores are put back after it.
    void TearDown() override {
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
        engine::Assets::Clear();
        engine::Config::Clear();
        engine::Settings::Reopen();
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
    }

    // Checks before each frame, so a condition that already holds costs no frame, and once more
    // after the last one. A timeout only returns false, so callers wrap the call in ASSERT_TRUE.
    template <class F>
    static bool FramesUntil(F condition, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
    // The settled open state: the window is shown, its map has a controller and no load or unload
    // is running.
    bool Open() const { return screen->IsOpened() && screen->GetRoadMapController() && !screen->IsBusy(); }
    static bool Loaded(const char* scene) { return engine::SceneManager::GetSceneByName(scene) != nullptr; }

    testing_support::TempFolder folder{"road-map-screen"};
    UIController* ui = nullptr;
    RoadMapScreen* screen = nullptr;
    LevelsManager* levels = nullptr;
};

TEST_F(RoadMapScreenTest, ACloseAskedWhileTheSceneLoadsWaitsForTheLoadAndUnloadsIt) {
    ASSERT_TRUE(FramesUntil([&] { return screen->IsBusy(); }, 60)) << "the start opens the map";
    ASSERT_FALSE(screen->IsOpened()) << "inactive while its scene loads";
    engine::Promise<> closed = screen->ClosePromise();
    EXPECT_TRUE(closed.IsPending());
    ASSERT_TRUE(FramesUntil([&] { return !closed.IsPending(); }));
    EXPECT_TRUE(closed.IsResolved());
    EXPECT_FALSE(screen->IsOpened());
    EXPECT_EQ(screen->GetRoadMapController(), nullptr);
    EXPECT_FALSE(Loaded("RoadMapJungle")) << "nothing left behind by the load";
}

TEST_F(RoadMapScreenTest, OpeningAnOpenMapResolvesAtOnceWithOneSetSubscriptionAndNoReload) {
    ASSERT_TRUE(FramesUntil([&] { return Open(); }));
    // Counted before the second open, so a repeated subscription would show as one more listener.
    const size_t listeners = levels->CurrentLevelsSetChanged.Count();
    engine::Scene* scene = screen->RoadMapScene();
    engine::Promise<> again = screen->OpenPromise();
    EXPECT_TRUE(again.IsResolved());
    screen->Open();
    EXPECT_FALSE(screen->IsBusy()) << "no reload";
    EXPECT_EQ(screen->RoadMapScene(), scene);
    EXPECT_EQ(levels->CurrentLevelsSetChanged.Count(), listeners);
}

TEST_F(RoadMapScreenTest, TheClosePromiseResolvesOnlyOnceTheSceneIsUnloadedAndTheLevelWindowClosed) {
    ASSERT_TRUE(FramesUntil([&] { return Open(); }));
    RoadMapLevelWindow* window = screen->levelWindow.get();
    window->Open(0, nullptr, nullptr);
    engine::Promise<> closed = screen->ClosePromise();
    EXPECT_TRUE(closed.IsPending());
    ASSERT_TRUE(FramesUntil([&] { return !closed.IsPending(); }));
    EXPECT_FALSE(Loaded("RoadMapJungle"));
    EXPECT_TRUE(FramesUntil([&] { return !window->IsOpened(); }, 60)) << "the level window goes with the map";
}

TEST_F(RoadMapScreenTest, ASetChangeWhileOpenReloadsTheMapToTheNewSet) {
    ASSERT_TRUE(FramesUntil([&] { return Open(); }));
    int index = 0;
    LevelsData* mines = levels->GetLevelsDataSet("Mines", index);
    ASSERT_NE(mines, nullptr);
    levels->SetCurrentLevelsSet(mines);
    // Right after the switch Open() may still describe the old map, so the wait also asks for the
    // new set's scene.
    ASSERT_TRUE(FramesUntil([&] { return Open() && Loaded(mines->roadMapLevel.c_str()); }));
    EXPECT_EQ(screen->GetRoadMapController()->GetLevelsData(), mines);
    EXPECT_FALSE(Loaded("RoadMapJungle"));
}

TEST_F(RoadMapScreenTest, ChangeRoadmapRunsAsOneReloadAndAFailedReloadRejects) {
    ASSERT_TRUE(FramesUntil([&] { return Open(); }));
    std::optional<RoadMapScreen::PromiseFactory> factory;
    // Stand in for the interface root's loading window: keep the factory to run it here.
    screen->RoadMapChangeRequested.Clear();
    screen->RoadMapChangeRequested.Subscribe([&](RoadMapScreen::PromiseFactory f) { factory = f; });
    int index = 0;
    LevelsData* mines = levels->GetLevelsDataSet("Mines", index);
    screen->ChangeRoadmap(mines);
    // The request has to be raised inside ChangeRoadmap itself, since no frame runs in between.
    ASSERT_TRUE(factory.has_value());
    engine::Promise<> reload = (*factory)();
    // The new set is current as soon as the factory has run, before any frame moves the reload
    // forward.
    EXPECT_EQ(levels->CurrentLevelsSet(), mines);
    ASSERT_TRUE(FramesUntil([&] { return !reload.IsPending(); }));
    EXPECT_TRUE(reload.IsResolved());
    EXPECT_EQ(screen->GetRoadMapController()->GetLevelsData(), mines);

    const std::string kept = mines->roadMapLevel;
    // Both the set being left and the set being loaded now name a scene that does not exist, so
    // neither can supply a map and the controller must end up null.
    mines->roadMapLevel = "NoSuchRoadMap";
    LevelsData* jungle = levels->GetLevelsDataSet("Jungle", index);
    jungle->roadMapLevel = "NoSuchRoadMap";
    // Emptied so that the check below proves a new request and not the one kept from the first
    // change.
    factory.reset();
    screen->ChangeRoadmap(jungle);
    ASSERT_TRUE(factory.has_value());
    engine::Promise<> failed = (*factory)();
    ASSERT_TRUE(FramesUntil([&] { return !failed.IsPending(); }));
    EXPECT_TRUE(failed.IsRejected()) << "the reload's promise resolves only on success";
    EXPECT_EQ(screen->GetRoadMapController(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'NoSuchRoadMap'"));
    mines->roadMapLevel = kept;
}

}  // namespace
