/*
 * Tests the settings store, which is filled from a JSON file and from key=value arguments and read
 * back through typed getters with fallbacks. The store is static and outlives a test, so the
 * fixture clears it on both sides. Each test writes its own config.json into a temporary folder,
 * loads it, and then checks values or captured log lines.
 */
#include "engine/runtime/Config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Config::Clear(); }
    void TearDown() override { Config::Clear(); }
    testing_support::TempFolder temp{"knife-config"};
    // Must stay below temp: members are initialised in declaration order and this path is built
    // from it.
    const std::filesystem::path file = temp / "config.json";
};

TEST_F(ConfigTest, FileValuesAndCommandLineOverrides) {
    temp.Write("config.json", R"({"cloudUrl": "https://a.example/", "timeout": 3, "debug": true})");
    Config::LoadFile(file);
    ASSERT_TRUE(Config::SetFromArgument("cloudUrl=http://127.0.0.1:9000/"));
    EXPECT_EQ(Config::GetString("cloudUrl"), "http://127.0.0.1:9000/");
    EXPECT_EQ(Config::GetNumber("timeout", 10), 3);
    EXPECT_TRUE(Config::GetBool("debug", false));
    EXPECT_EQ(Config::GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(Config::SetFromArgument("no-equals-sign"));
}

TEST_F(ConfigTest, UnknownKeysAreWarnedAboutWithTheKnownOnes) {
    const std::string_view known[] = {"cloudSaveUrl", "cloudSaveTimeout"};
    temp.Write("config.json", R"({"cloudSaveTimeout": 4, "retries": 2})");
    Config::LoadFile(file);
    ASSERT_TRUE(Config::SetFromArgument("cloudSaveURL=http://127.0.0.1:9000/"));
    // Keys are compared with case, so cloudSaveURL is unknown beside cloudSaveUrl. retries was
    // loaded first but is expected second, so the result does not follow loading order.
    EXPECT_EQ(Config::UnknownKeys(known), (std::vector<std::string>{"cloudSaveURL", "retries"}));

    CaptureLogSink log;
    Config::WarnUnknownKeys(known);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "unknown setting 'cloudSaveURL' (did you mean 'cloudSaveUrl'?); it is ignored. "
                             "Known settings: cloudSaveUrl, cloudSaveTimeout"));
    // The text runs straight from the name to "it is ignored", so no suggestion is offered for
    // retries.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown setting 'retries'; it is ignored"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "'cloudSaveTimeout'"));
}

TEST_F(ConfigTest, DamagedFileIsReportedAndIgnored) {
    CaptureLogSink log;
    temp.Write("config.json", "{not json");
    Config::LoadFile(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a JSON object"));
    EXPECT_FALSE(Config::Find("anything"));
    Config::Set("n", "abc");
    EXPECT_EQ(Config::GetNumber("n", 7), 7);
}

}  // namespace
}  // namespace engine
