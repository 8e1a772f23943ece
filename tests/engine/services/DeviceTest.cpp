/*
 * Checks how Device parses POSIX locale names, picks one from the environment, filters links,
 * starts an opener program for them, and reports version, package and build type. The table tests
 * pass one row at a time to a static function and need no setup. The environment and opener
 * fixtures change process-wide state, so their TearDown puts it back, and the version test does
 * the same by hand. The opener tests run a real shell script and read what it was handed from a
 * file it leaves behind.
 */
#include "engine/services/Device.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Device;
using engine::SystemLanguage;

// `code` is the expected normalised name, without charset or modifier; it is empty for names that
// carry no language at all.
struct LocaleCase {
    const char* name;
    SystemLanguage language;
    const char* code;
};

class DeviceLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DeviceLocaleTest, ParsesPosixNames) {
    engine::DeviceLocale locale = Device::ParseLocale(GetParam().name);
    EXPECT_EQ(locale.language, GetParam().language) << GetParam().name;
    EXPECT_EQ(locale.code, GetParam().code) << GetParam().name;
}

// The suffix is cut at the first '.' or '@', so "de_DE.ISO-8859-1@euro" gives de_DE, and case and
// separator are put right, so "ES-mx" gives es_MX. For Chinese the region picks the script: CN and
// SG simplified, TW and HK traditional, none the plain value. nl_NL maps to Unknown yet keeps its
// code, while C, POSIX and the empty name lose theirs. Test names are made from the locale text,
// and gtest needs them to be unique, so a new row must not repeat a name.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceLocaleTest,
    ::testing::Values(
        LocaleCase{"es_MX.UTF-8", SystemLanguage::Spanish, "es_MX"},
        LocaleCase{"es_SV.UTF-8", SystemLanguage::Spanish, "es_SV"},
        LocaleCase{"pt_BR@euro", SystemLanguage::Portuguese, "pt_BR"},
        LocaleCase{"de_DE.ISO-8859-1@euro", SystemLanguage::German, "de_DE"},
        LocaleCase{"ru_RU", SystemLanguage::Russian, "ru_RU"}, LocaleCase{"fr", SystemLanguage::French, "fr"},
        LocaleCase{"ja_JP.UTF-8", SystemLanguage::Japanese, "ja_JP"},
        LocaleCase{"ko_KR", SystemLanguage::Korean, "ko_KR"},
        LocaleCase{"tr_TR", SystemLanguage::Turkish, "tr_TR"},
        LocaleCase{"en_US.UTF-8", SystemLanguage::English, "en_US"},
        LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "zh_CN"},
        LocaleCase{"zh_SG", SystemLanguage::ChineseSimplified, "zh_SG"},
        LocaleCase{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh_TW"},
        LocaleCase{"zh_HK", SystemLanguage::ChineseTraditional, "zh_HK"},
        LocaleCase{"zh", SystemLanguage::Chinese, "zh"},
        LocaleCase{"ES-mx", SystemLanguage::Spanish, "es_MX"},
        LocaleCase{"nl_NL", SystemLanguage::Unknown, "nl_NL"}, LocaleCase{"C", SystemLanguage::Unknown, ""},
        LocaleCase{"C.UTF-8", SystemLanguage::Unknown, ""}, LocaleCase{"POSIX", SystemLanguage::Unknown, ""},
        LocaleCase{"", SystemLanguage::Unknown, ""}),
    [](const auto& info) { return testing_support::CaseName(info.param.name); });

// Sets locale variables for one test and puts the old values back.
class DeviceEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : kVariables) {
            const char* old = std::getenv(v);
            // The text is copied because the pointer from getenv may not survive the unsetenv
            // below. An unset variable is kept as nullopt, which TearDown can tell from one that
            // was set but empty.
            saved.push_back(old ? std::optional<std::string>(old) : std::nullopt);
            ::unsetenv(v);
        }
    }
    void TearDown() override {
        // Entry i of `saved` belongs to variable i, because SetUp pushes them in array order.
        for (size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                ::setenv(kVariables[i], saved[i]->c_str(), 1);
            else
                ::unsetenv(kVariables[i]);
        }
    }
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
};

// Variables are added from the weakest to the strongest while the weaker ones stay set, so each
// answer shows which one wins. The last step empties LC_ALL and expects LC_MESSAGES, not LANG, to
// take over. The changing answers also need Device to read the environment anew after each change.
TEST_F(DeviceEnvironmentTest, LcAllWinsOverLcMessagesOverLang) {
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Device::localeCode(), "de_DE");
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::French);
    ::setenv("LC_ALL", "es_MX.UTF-8", 1);
    EXPECT_EQ(Device::localeCode(), "es_MX");
    ::setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(Device::localeCode(), "fr_FR");
}

TEST_F(DeviceEnvironmentTest, NoLocaleAtAllIsUnknown) {
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Unknown);
    EXPECT_EQ(Device::localeCode(), "");
}

struct UrlCase {
    const char* url;
    bool openable;
};

class DeviceUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(DeviceUrlTest, AcceptsOnlyWebAndMailLinks) {
    EXPECT_EQ(Device::IsOpenableURL(GetParam().url), GetParam().openable) << GetParam().url;
}

// The scheme is compared without regard to case. A text that starts with a dash is refused since a
// program could take it for an option, and a line break is refused even behind a valid scheme.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceUrlTest,
    ::testing::Values(UrlCase{"https://example.com/policy", true}, UrlCase{"HTTP://example.com", true},
                      UrlCase{"mailto:help@example.com?subject=a%20b", true}, UrlCase{"--help", false},
                      UrlCase{"-https://x", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"example.com", false}, UrlCase{"https://x\n--y", false}, UrlCase{"", false}),
    [](const auto& info) { return testing_support::CaseName(info.index, info.param.url); });

// The opener is a script that writes each argument it got on a line of its own.
class DeviceOpenTest : public ::testing::Test {
protected:
    // The script writes the argument count first, then the arguments, so a single argument x gives
    // "1\nx\n". It fills a .part file and renames it at the end, so once args.txt exists it is
    // complete.
    void SetUp() override {
        const auto script = temp.WriteProgram(
            "opener.sh", "#!/bin/sh\necho \"$#\" > '" + out.string() + ".part'\n" +
                             "for a in \"$@\"; do echo \"$a\" >> '" + out.string() + ".part'; done\n" +
                             "mv '" + out.string() + ".part' '" + out.string() + "'\n");
        Device::SetOpenerProgram(script.string());
    }
    // The opener is static state of Device; without this, later tests would still start this
    // test's script.
    void TearDown() override { Device::SetOpenerProgram("xdg-open"); }
    std::string Received() {
        // The script runs in a process of its own and may finish after OpenURL has returned, so
        // this polls for up to about 3 seconds (300 times 10 ms).
        for (int i = 0; i < 300 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return temp.Read(out.filename());
    }

    // Members are initialised in the order declared: `temp` has to come before `dir`, and `dir`
    // before `out`.
    testing_support::TempFolder temp{"device-open-test"};
    const std::filesystem::path dir = temp.path();
    const std::filesystem::path out = dir / "args.txt";
    engine::CaptureLogSink log;
};

TEST_F(DeviceOpenTest, TheLinkIsOneArgumentThatNoShellReads) {
    // A shell would split this at the space, the semicolon and the ampersand and would run both
    // touch and id. The expected count of 1 and the unchanged text show that none of that
    // happened.
    const std::string url = "https://example.com/a b?x=1;touch '" + (dir / "pwned").string() + "'&y=$(id)";
    ASSERT_TRUE(Device::OpenURL(url));
    EXPECT_EQ(Received(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(DeviceOpenTest, ARefusedLinkStartsNothing) {
    EXPECT_FALSE(Device::OpenURL("--version"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused"));
    // There is no event to wait for when nothing should happen, so a wrongly started opener gets
    // 50 ms to leave its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(out));
}

// The link itself is acceptable, so the refusal can only come from the start. OpenURL has to learn
// of the failed start before it returns, as the result is checked straight away.
TEST_F(DeviceOpenTest, AMissingOpenerIsReportedNotThrown) {
    Device::SetOpenerProgram((dir / "no-such-opener").string());
    EXPECT_FALSE(Device::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not start"));
}

TEST(DeviceBuildTest, VersionAndPackageComeFromTheApplication) {
    std::string version = engine::Application::version;
    engine::Application::version = "2.0.1";
    // An EXPECT rather than an ASSERT, so that a failure still reaches the line that restores the
    // version.
    EXPECT_EQ(Device::applicationVersion(), "2.0.1");
    engine::Application::version = version;
    EXPECT_EQ(Device::packageId(), engine::Application::identifier);
#ifdef NDEBUG
    EXPECT_FALSE(Device::isDevelopmentBuild());
#else
    EXPECT_TRUE(Device::isDevelopmentBuild());
#endif
}

}  // namespace
