// Scripted swipes: the file format with its errors, and swipes played through the touch
// input exactly as a finger would play them.
#include "game/knife/ScriptedSwipeDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using namespace knife_test;

const Vector3 kUp{0, 1, 0};

// Format tests only: each one writes a file into its own folder and loads it, with no knife or
// input in the scene.
class ScriptedSwipeDriverTest : public testing_support::TestWorld {
protected:
    // Gives the path back as a string, the form Load takes and the form its error text is searched
    // for.
    std::string Write(const std::string& name, const std::string& text) { return temp.Write(name, text).string(); }

    testing_support::TempFolder temp{"scripted-swipes"};
};

TEST_F(ScriptedSwipeDriverTest, ReadsSwipesInFrameOrderWithDefaults) {
    // The later swipe is listed first, so finding frame 30 at index 0 shows that Load sorts by
    // frame. The frame 90 entry leaves out "frames" and "start", which gives the defaults checked
    // below: 6 frames and no start point of its own.
    const std::string path = Write("swipes/ok.json", R"({"swipes": [
        {"frame": 90, "swipe": [1, 2]},
        {"frame": 30, "swipe": [-1.5, 3], "frames": 3, "start": [270, 100]}]})");
    std::vector<ScriptedSwipe> swipes;
    std::string error;
    ASSERT_TRUE(ScriptedSwipeDriver::Load(path, swipes, error)) << error;
    ASSERT_EQ(swipes.size(), 2u);
    EXPECT_EQ(swipes[0].frame, 30);
    EXPECT_EQ(swipes[0].frames, 3);
    EXPECT_TRUE(swipes[0].useStart);
    EXPECT_EQ(swipes[0].start, Vector2(270, 100));
    EXPECT_EQ(swipes[1].swipe, Vector2(1, 2));
    EXPECT_EQ(swipes[1].frames, 6);
    EXPECT_FALSE(swipes[1].useStart);
}

TEST_F(ScriptedSwipeDriverTest, BadFilesAreRefusedWithTheReason) {
    const struct {
        // The reason is a fragment that has to occur somewhere in the error, not the whole
        // message. Where an index is part of it, as in swipes[1], the error must also point at the
        // entry that failed and not at the first one.
        std::string text, reason;
    } cases[] = {
        {"not json", "not valid JSON"},
        {R"({"throws": []})", "needs a \"swipes\" array"},
        {R"({"swipes": [{"swipe": [1, 2]}]})", "swipes[0]: \"frame\""},
        {R"({"swipes": [{"frame": 1, "swipe": [1, 2]}, {"frame": -3, "swipe": [1, 2]}]})",
         "swipes[1]: \"frame\""},
        {R"({"swipes": [{"frame": 1, "swipe": [1]}]})", "\"swipe\" must be [x, y]"},
        {R"({"swipes": [{"frame": 1, "swipe": [1, 2], "frames": 0}]})", "\"frames\""},
        {R"({"swipes": [{"frame": 1, "swipe": [1, 2], "start": "here"}]})", "\"start\""},
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::string path = Write("swipes/bad" + std::to_string(i++) + ".json", c.text);
        // Starts with one entry, so a refused file that cleared the list (size 0) or added to it
        // (size 2) would show in the size check.
        std::vector<ScriptedSwipe> swipes{ScriptedSwipe{}};
        std::string error;
        EXPECT_FALSE(ScriptedSwipeDriver::Load(path, swipes, error)) << c.text;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(swipes.size(), 1u) << "a refused file changes nothing";
    }
    std::vector<ScriptedSwipe> swipes;
    std::string error;
    EXPECT_FALSE(ScriptedSwipeDriver::Load((temp / "missing.json").string(), swipes, error));
    // The same failure through the entry point that takes only a path: there is no error string to
    // fill, so the result is null and the reason goes to the log.
    EXPECT_EQ(ScriptedSwipeDriver::RunScriptedSwipes((temp / "missing.json").string()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ScriptedSwipes]"));
}

class ScriptedSwipePlayTest : public testing_support::TestWorld {
protected:
    // The knife starts in the air above the floor and is not placed, so each test decides when it
    // is stuck.
    void SetUp() override {
        TestWorld::SetUp();
        SetKnifeLayers();
        rig = std::make_unique<InputRig>(3.0f, Vector3{0, 2, -20});
        floor = MakeSurface("Floor", {0, -0.5f, 0}, {20, 1, 1}, materials.Make({}));
        knife = MakeKnife({.minForce = 1.0f}, {1, 1, 0});
        rig->controller->SetKnife(knife);
        driver = engine::GameObject::Create("Driver")->AddComponent<ScriptedSwipeDriver>();
    }
    void TearDown() override {
        // The rig goes before the base class tears the world down, as it works on objects of that
        // world. The project settings are shared by the whole process, so they are reset for the
        // tests that follow.
        rig.reset();
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
    }
    std::unique_ptr<InputRig> rig;
    Materials materials;
    engine::GameObject* floor = nullptr;
    Knife* knife = nullptr;
    ScriptedSwipeDriver* driver = nullptr;
};

TEST_F(ScriptedSwipePlayTest, ASwipePlaysThroughTheTouchInputAndThrows) {
    // The driver holds a swipe back until the knife is stuck, so the knife is placed before the
    // swipe is due.
    knife->PlaceTo(PointOn(floor->transform(), {1, 1, 0}, kUp));
    std::vector<Vector2> ended;
    // Records end minus start, which makes the check independent of where on the screen the swipe
    // begins.
    rig->input->InputEnded.Subscribe([&](Vector2 s, Vector2 e) { ended.push_back(e - s); });
    int throws = 0;
    knife->Throwed.Subscribe([&](Knife*, Vector2, float, CollisionMaterial*) { ++throws; });
    // Due three frames from now and four frames long. Two frames leave it unplayed; six more bring
    // the total to eight, past 3 + 4 = 7.
    driver->swipes = {ScriptedSwipe{engine::Time::frameCount + 3, {1.5f, 2.5f}, 4}};
    Frames(2);
    EXPECT_EQ(driver->Played(), 0);
    Frames(6);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(ended[0].x, 1.5f, 1e-3f);
    EXPECT_NEAR(ended[0].y, 2.5f, 1e-3f);
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(driver->Played(), 1);
    EXPECT_TRUE(driver->Finished());
}

TEST_F(ScriptedSwipePlayTest, ASwipeWaitsUntilTheKnifeIsStuck) {
    int throws = 0;
    knife->Throwed.Subscribe([&](Knife*, Vector2, float, CollisionMaterial*) { ++throws; });
    // Due on the next frame and two frames long, so ten frames would be ample if the flying knife
    // did not hold it back.
    driver->swipes = {ScriptedSwipe{engine::Time::frameCount + 1, {0, 3}, 2}};
    Frames(10);
    EXPECT_EQ(driver->Played(), 0) << "a flying knife is waited for";
    // Once the knife sticks, the overdue swipe is still played, not dropped because its frame has
    // passed.
    knife->PlaceTo(PointOn(floor->transform(), {1, 1, 0}, kUp));
    Frames(5);
    EXPECT_EQ(throws, 1);
    EXPECT_TRUE(driver->Finished());
}

}  // namespace
