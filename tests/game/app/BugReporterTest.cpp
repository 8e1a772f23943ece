/*
 * Builds a support mail link from a version asset and a configured address, and checks its exact
 * text and that it reaches the opener. The fixture writes both the asset and a recording script
 * into one temporary folder, which serves as the asset root during the test. The script runs
 * outside the test process, so Opened waits for its file.
 */
#include "game/app/BugReporter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/runtime/Application.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Config.h"
#include "engine/services/Device.h"
#include "game/app/BuildInfoData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// The game's version comes from a build-information asset of 1.2 (34), the support address from
// the settings, and links go to a script that records them.
class BugReporterTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        dir.Write("BuildInfoData.json", R"({"type": "BuildInfoData", "version": "1.2", "number": "34"})");
        previousRoot = engine::Assets::root();
        engine::Assets::SetRoot(dir.path());
        engine::Assets::Clear();
        engine::Config::Clear();
        engine::Config::Set(BugReporter::SUPPORT_MAIL_SETTING, "support@example.com");

        // The link is written under a temporary name and then renamed, so the file that Opened
        // looks for is complete as soon as it exists.
        const auto script = dir.WriteProgram("opener.sh", "#!/bin/sh\necho \"$1\" > '" + out.string() +
                                                              ".part'\nmv '" + out.string() + ".part' '" +
                                                              out.string() + "'\n");
        engine::Device::SetOpenerProgram(script.string());
    }
    void TearDown() override {
        engine::Device::SetOpenerProgram("xdg-open");
        engine::Config::Clear();
        engine::Assets::SetRoot(previousRoot);
        engine::Assets::Clear();
        TestWorld::TearDown();
    }
    std::string Opened() {
        // Waits about three seconds at most, in steps of 10 ms.
        for (int i = 0; i < 300 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string text = dir.Read(out.filename());
        // Drops the newline that echo adds. Without a newline, find gives npos and the whole text
        // is kept.
        return text.substr(0, text.find('\n'));
    }

    testing_support::TempFolder dir{"bug-reporter"};
    // Has to stay below `dir`, which it is built from.
    const std::filesystem::path out = dir / "link.txt";
    std::filesystem::path previousRoot;
};

TEST_F(BugReporterTest, TheBuildInfoNamesTheFullVersion) {
    auto* info = engine::Assets::Load<BuildInfoData>(BuildInfoData::DefaultPath);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->FullVersion(), "1.2 (34)");
    EXPECT_EQ(info->ToString(), "1.2 (34)");
    info->Init("2.0", "7");
    EXPECT_EQ(info->Version(), "2.0");
    EXPECT_EQ(info->Number(), "7");
}

TEST_F(BugReporterTest, TheMailNamesTheVersionAndCarriesThePlayerIdUnderTheLine) {
    const std::string subject = "Brontavel%20%281.2%20%2834%29%29";  // Brontavel (1.2 (34))
    const std::string lines =
        "%0A%0A%0A%0A____________________%0APlease%20don%27t%20remove%20information%20under"
        "%20the%20line.%0APlayer%20id%3A%20";
    // The id holds & and =, which would otherwise begin a new field of the link; they come out as
    // %26 and %3D.
    EXPECT_EQ(BugReporter::MailLink("player-7&x=1"),
              "mailto:support@example.com?subject=" + subject + "&body=" + lines + "player-7%26x%3D1");
    EXPECT_EQ(BugReporter::MailLink(""), "mailto:support@example.com?subject=" + subject + "&body=" + lines)
        << "an empty id still gives the whole body";
}

TEST_F(BugReporterTest, EscapesEveryByteOutsideTheUnreservedSet) {
    // The last letter is two bytes in UTF-8, and each is escaped by itself, giving %C3%BC. The hex
    // digits are upper case.
    EXPECT_EQ(BugReporter::EscapeDataString("aZ09-._~ +/?#{}\xC3\xBC"),
              "aZ09-._~%20%2B%2F%3F%23%7B%7D%C3%BC");
}

TEST_F(BugReporterTest, OpensTheMailLinkInTheMailHandler) {
    BugReporter::MailBugReport("player-7");
    EXPECT_EQ(Opened(), BugReporter::MailLink("player-7"));
}

TEST_F(BugReporterTest, WithoutASupportAddressNothingOpens) {
    engine::Config::Clear();
    BugReporter::MailBugReport("player-7");
    // There is no file to wait for here, so a short pause gives an opener started by mistake time
    // to write one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "supportMail"));
}

}  // namespace
