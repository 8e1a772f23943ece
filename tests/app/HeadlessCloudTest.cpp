// The headless game against a local cloud-save server that answers slowly: headless frames take
// microseconds, so the run must wait for the server instead of running past it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/app/GameRun.h"
#include "tests/support/CloudSaveTestServer.h"

namespace {

using namespace std::chrono_literals;
using testing_support::CloudSaveForm;
using testing_support::CloudSaveScript;
using testing_support::CloudSaveTestServer;

class HeadlessCloudTest : public testing_support::GameRunTest {
protected:
    // Every reply of the server comes after `delay`.
    void SlowDown(std::chrono::milliseconds delay) {
        for (int i = 0; i < 32; ++i) server_.Script("", CloudSaveScript{.delay = delay});
    }

    testing_support::GameRunResult Run(const std::string& arguments) {
        return RunGame("--headless " + DataDirArgument() + " --set cloudSaveUrl=" + server_.baseUrl() + " " + arguments);
    }

    std::vector<CloudSaveForm> FormsTo(const std::string& endpoint) const {
        std::vector<CloudSaveForm> found;
        for (const auto& form : server_.forms())
            if (form.endpoint == endpoint) found.push_back(form);
        return found;
    }

    // The save record in the local settings file; empty when the game never saved.
    std::string LocalSave() const {
        std::ifstream in(folder() / "data" / "settings.json");
        std::stringstream text;
        text << in.rdbuf();
        engine::Json json = engine::Json::parse(text.str(), nullptr, false);
        if (!json.is_object() || !json.contains("Save")) return {};
        return json["Save"].dump();
    }

    CloudSaveTestServer server_;
};

TEST_F(HeadlessCloudTest, AShortRunFinishesStartUpWithTheAdvertisingIdAndSaves) {
    SlowDown(400ms);
    testing_support::GameRunResult run = Run("--frames 600");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("done: frame 600"), std::string::npos) << run.output;
    const auto loads = FormsTo("load");
    ASSERT_EQ(loads.size(), 1u) << run.output;
    EXPECT_FALSE(loads[0].Value("idfa").empty()) << "the cloud was asked before the advertising id came";
    EXPECT_FALSE(LocalSave().empty()) << "the start-up never ended, so nothing was saved\n" << run.output;
}

TEST_F(HeadlessCloudTest, AutoplayWaitsForAServerSlowerThanItsFramesAndSavesInTheCloud) {
    SlowDown(2000ms);  // longer than the whole headless level takes
    testing_support::GameRunResult run = Run("--autoplay 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Jungle 1 (Jungle_01): win"), std::string::npos) << run.output;
    const auto saves = FormsTo("save");
    ASSERT_FALSE(saves.empty()) << run.output;
    const auto accounts = server_.accounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_FALSE(accounts[0].state.empty()) << "the level's save never reached the cloud";
}

}  // namespace
