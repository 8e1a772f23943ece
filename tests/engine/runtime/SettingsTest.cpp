/*
 * Checks that a settings store brings back what was saved, whatever happens to its file in
 * between. Most tests write through one SettingsStore and read through a second one on the same
 * path, so the values must have travelled through the file and not through memory. Others prepare
 * a damaged or unreachable file, or go through the static Settings calls, whose store follows the
 * process-wide DataFolder and has to be put back afterwards. The last test forks a child that
 * saves without pause, kills it at varying moments and inspects what is left on disk.
 */
#include "engine/runtime/Settings.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

class SettingsTest : public ::testing::Test {
protected:
    size_t CountFiles() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    // Members are initialised in the order they are declared, so temp has to come before folder,
    // and folder before file.
    testing_support::TempFolder temp{"knife-settings"};
    const fs::path folder = temp.path();
    const fs::path file = folder / "settings.json";
};

// A large JSON text, as the game keeps its cached server replies, that differs from round to round.
std::string Blob(int round) {
    // Sizes cycle through 100,000 to 500,000 characters: round 7 gives 100,000 + 2 * 100,000 =
    // 300,000. Successive saves therefore differ in length as well as in content. The quotes,
    // backslashes and escapes in the text make the store escape JSON inside JSON.
    const size_t size = 100'000 + static_cast<size_t>(round % 5) * 100'000;
    std::string text = "{\"round\": " + std::to_string(round) + ", \"data\": \"";
    while (text.size() < size) text += "line \\\"" + std::to_string(round) + "\\\" \\u00e9\\n";
    return text + "\"}";
}

TEST_F(SettingsTest, ValuesSurviveANewStoreOnTheSameFile) {
    std::string big;
    // Rounds 4 to 9 aim at 500, 100, 200, 300, 400 and 500 thousand characters, about two million
    // before the store escapes them.
    for (int part = 0; part < 6; ++part) big += Blob(part + 4);  // several MB
    {
        SettingsStore store(file);
        store.SetString("name", "Anna \"the blade\" \xC3\xA9\n");
        store.SetString("cache", big);
        store.SetString("empty", "");
        store.SetInt("level", 42);
        store.SetInt("lowest", INT_MIN);
        store.SetInt("highest", INT_MAX);
        store.SetFloat("volume", 0.1f);
        store.SetFloat("tiny", -1.5e-30f);
        // JSON has no number for NaN or infinity, so these two only come back if the store writes
        // them in some other form.
        store.SetFloat("nan", std::nanf(""));
        store.SetFloat("far", -INFINITY);
        ASSERT_TRUE(store.Save());
    }
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetString("name"), "Anna \"the blade\" \xC3\xA9\n");
    EXPECT_EQ(reopened.GetString("cache"), big);
    // A stored empty string is still a value: the key exists and the caller's default must not
    // replace it.
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    EXPECT_EQ(reopened.GetInt("level"), 42);
    EXPECT_EQ(reopened.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("highest"), INT_MAX);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reopened.GetFloat("tiny"), -1.5e-30f);
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
    EXPECT_EQ(reopened.GetFloat("far"), -INFINITY);
    EXPECT_FALSE(reopened.dirty());
}

TEST_F(SettingsTest, TheFileIsReadableByItsOwnerOnly) {
    // With this mask a file created with the usual 0666 would end up as 0644, so the test passes
    // only if the save narrows the permissions itself. The mask belongs to the whole process and
    // is put back below.
    const mode_t oldMask = ::umask(022);
    {
        SettingsStore store(file);
        store.SetString("PrimaryKey", "account-id");
        ASSERT_TRUE(store.Save());
    }
    ::umask(oldMask);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Nothing is converted between types: the integer 5 read as a float gives the default 1.5, not
// 5.0, and 2.5 read as an integer gives 8, not 2.
TEST_F(SettingsTest, ReadingAsAnotherTypeGivesTheDefault) {
    SettingsStore store(file);
    store.SetInt("coins", 5);
    store.SetString("nick", "x");
    store.SetFloat("speed", 2.5f);
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    EXPECT_EQ(store.GetFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(store.GetInt("nick", 7), 7);
    EXPECT_EQ(store.GetInt("speed", 8), 8);
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);

    store.SetString("coins", "many");  // a key can change its type
    EXPECT_EQ(store.GetInt("coins", -1), -1);
    EXPECT_EQ(store.GetString("coins"), "many");
}

TEST_F(SettingsTest, DeletionsArePersisted) {
    {
        SettingsStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
        // The key is already in the file at this point, so the second save has to remove it there
        // and not just leave it out of a new file.
        store.DeleteKey("b");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(file);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("c"), 3);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(SettingsTest, OnlyRealChangesNeedAWrite) {
    SettingsStore store(file);
    EXPECT_FALSE(store.dirty());
    // Having nothing to write counts as success, so callers can treat false as a real failure.
    EXPECT_TRUE(store.SaveIfDirty());
    EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing written";

    store.SetInt("level", 3);
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.SaveIfDirty());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(file).GetInt("level"), 3);

    // Neither call changes the contents: the value is the one already held, and the key was never
    // there.
    store.SetInt("level", 3);
    store.DeleteKey("missing");
    EXPECT_FALSE(store.dirty());
    store.SetFloat("level", 3.0f);  // same number, other type: a change
    EXPECT_TRUE(store.dirty());
}

TEST_F(SettingsTest, MissingFileIsAQuietEmptyStore) {
    // The sink has to exist before the store, because the file is read, and complaints about it
    // logged, while the store is constructed.
    CaptureLogSink log;
    SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SettingsTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Besides text that does not parse, this covers valid JSON of the wrong shape: an array at the
    // top, a bare value without type and value fields, an unknown type letter, and values that do
    // not fit their type. 99999999999 is beyond the int limit of 2147483647.
    const char* damaged[] = {
        "not json at all",
        "",
        "[1, 2, 3]",
        "{\"level\": 5}",
        "{\"level\": {\"t\": \"i\", \"v\": \"five\"}}",
        "{\"level\": {\"t\": \"i\", \"v\": 99999999999}}",
        "{\"level\": {\"t\": \"i\", \"v\": 1.5}}",
        "{\"level\": {\"t\": \"q\", \"v\": 1}}",
        "{\"level\": {\"v\": 1}}",
        "{\"speed\": {\"t\": \"f\", \"v\": \"fast\"}}",
        "{\"nick\": {\"t\": \"s\", \"v\": 3}}",
        "{\"nick\": {\"t\": \"s\", \"v\": \"cut off",
    };
    for (const char* contents : damaged) {
        SCOPED_TRACE(contents);
        // Each round starts with an empty folder. Once the damaged file has been renamed it is the
        // only entry, which is why the loop below can take whatever it finds as the file set
        // aside.
        temp.Clear();
        temp.Write("settings.json", contents);
        CaptureLogSink log;

        SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("level"));
        EXPECT_FALSE(store.HasKey("nick"));
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string message = log.entries().front().message;
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_FALSE(fs::exists(file));

        fs::path aside;
        for (const auto& entry : fs::directory_iterator(folder)) aside = entry.path();
        EXPECT_NE(aside.filename().string().find("settings.json.damaged-"), std::string::npos);
        EXPECT_NE(message.find(aside.string()), std::string::npos) << message;
        EXPECT_EQ(AtomicFile::Read(aside), contents) << "the damaged file is kept as it was";

        store.SetInt("level", 1);  // and the game saves afresh
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(file).GetInt("level"), 1);
    }
}

TEST_F(SettingsTest, FailedSavesKeepTheChangesAndAreLoggedOnce) {
    // A regular file stands where the path needs a folder, so every save fails, whatever the
    // user's permissions.
    temp.Write("blocker", "a file where the folder should be");
    SettingsStore store(folder / "blocker" / "settings.json");
    CaptureLogSink log;
    store.SetInt("level", 2);
    // A game calls this every frame; five failures must give one log entry, not five, while the
    // change stays pending for a later try.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(store.SaveIfDirty());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "blocker"));
}

TEST_F(SettingsTest, DefaultStoreLivesInTheDataFolder) {
    // The folder is set before Reopen, so that the default store is opened on the new path and not
    // on the one used so far.
    DataFolder::Set(folder / "data");
    Settings::Reopen();
    Settings::SetInt("level", 12);
    Settings::SetString("nick", "Zed");
    EXPECT_TRUE(Settings::SaveIfDirty());
    EXPECT_TRUE(fs::exists(folder / "data" / "settings.json"));
    EXPECT_EQ(Settings::store().file(), folder / "data" / "settings.json");

    Settings::SetInt("level", 13);
    Settings::Reopen();  // saves what is pending
    EXPECT_EQ(Settings::GetInt("level"), 13);
    EXPECT_EQ(Settings::GetString("nick"), "Zed");
    EXPECT_TRUE(Settings::HasKey("nick"));
    Settings::DeleteKey("nick");
    EXPECT_FALSE(Settings::HasKey("nick"));
    Settings::DeleteAll();
    EXPECT_TRUE(Settings::Save());
    EXPECT_EQ(SettingsStore(folder / "data" / "settings.json").HasKey("level"), false);

    // The store and the folder are shared by the whole process, so both are put back for the tests
    // that follow.
    Settings::Reopen();
    DataFolder::Set(testing_support::ProcessDataFolder());
}

TEST_F(SettingsTest, SavingBeforeAnyUseLeavesTheDataFolderAlone) {
    // Drops the store in use, so that the saves below meet one that has not been touched. They
    // must succeed without creating the folder.
    Settings::Reopen();
    DataFolder::Set(folder / "untouched");
    EXPECT_TRUE(Settings::SaveIfDirty());
    EXPECT_TRUE(Settings::Save());
    EXPECT_FALSE(fs::exists(folder / "untouched"));
    DataFolder::Set(testing_support::ProcessDataFolder());
}

TEST(DataFolder, DefaultFollowsTheXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer from getenv; from here on the
    // pointer is only compared with null.
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(DataFolder::Default(), fs::path("/somewhere/data/knife-game"));
    ::unsetenv("XDG_DATA_HOME");
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(DataFolder::Default(), fs::path(home) / ".local/share/knife-game");
    }
    // If the variable was unset at the start, the unsetenv above has already restored that state.
    if (saved) ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
}

// The child saves changing values as fast as it can, continuing from what it finds in the file,
// and sends a byte down the pipe after every save.
[[noreturn]] void SaveForEver(const fs::path& file, int pipe) {
    SettingsStore store(file);
    // Going on from the stored round keeps the numbers rising across kills: a missing file starts
    // at 1, and a file holding 17 continues with 18.
    for (int round = store.GetInt("round", 0) + 1;; ++round) {
        // All four values carry the same round and are set before the one save, so the parent can
        // tell a mixture of two saves from a complete one.
        store.SetString("blob", Blob(round));
        store.SetInt("round", round);
        store.SetString("tail", std::to_string(round));
        store.SetFloat("half", static_cast<float>(round) * 0.5f);
        store.Save();
        const char saved = 1;
        // _exit skips the exit handlers and buffers inherited from the test process, which the
        // forked child must not run or flush.
        if (::write(pipe, &saved, 1) != 1) ::_exit(1);
    }
}

// Waits until the child has saved once, so that every kill lands inside the save loop.
bool WaitForFirstSave(int pipe) {
    // A silent child gives false after 60 seconds. A dead one ends the wait at once, as the closed
    // pipe makes read return 0; that works because the parent closes its own write end first.
    pollfd wait{pipe, POLLIN, 0};
    char saved = 0;
    return ::poll(&wait, 1, 60'000) == 1 && ::read(pipe, &saved, 1) == 1;
}

TEST_F(SettingsTest, KillingTheGameDuringSavesNeverLeavesABrokenFile) {
    // The fixed seed repeats the same delays on every run, though where a kill lands still depends
    // on scheduling.
    RandomGenerator random(1234);
    int lastRound = 0, interrupted = 0;
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForEver(file, fds[1]);
        }
        ::close(fds[1]);
        const bool saving = WaitForFirstSave(fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 40'000)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(fds[0]);
        // Checked only after the child has been killed and reaped, since a failed assertion
        // returns at once and would leave it running.
        ASSERT_TRUE(saving);

        const auto text = AtomicFile::Read(file);
        ASSERT_TRUE(text);
        // With exceptions turned off, a parse error comes back as a discarded value, so a torn
        // file fails the assertion instead of throwing.
        ASSERT_FALSE(nlohmann::json::parse(*text, nullptr, false).is_discarded());
        CaptureLogSink log;
        SettingsStore store(file);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        const int round = store.GetInt("round", -1);
        // The child saved at least once beyond the round it found, so the number must rise. The
        // default of -1 makes a lost key fail here too.
        ASSERT_GT(round, lastRound);
        EXPECT_EQ(store.GetString("blob"), Blob(round));
        EXPECT_EQ(store.GetString("tail"), std::to_string(round));
        EXPECT_EQ(store.GetFloat("half"), static_cast<float>(round) * 0.5f);
        // The two are settings.json and one temporary file. Leftovers of earlier kills must not
        // pile up: one old and one new would already make three.
        const size_t files = CountFiles();
        EXPECT_LE(files, 2u) << "at most the temporary file of the writer just killed";
        // Only recorded, not asserted, because timing decides whether a kill hits the middle of a
        // write.
        if (files == 2) ++interrupted;
        lastRound = round;
    }
    RecordProperty("killedInTheMiddleOfAWrite", interrupted);
}

}  // namespace
}  // namespace engine
