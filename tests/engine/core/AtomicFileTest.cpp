/*
 * Exercises whole-file replacement on a real folder: contents go to a temporary file next to the
 * target, and a rename puts it in place. The tests look at the bytes read back, at the permissions
 * and at the names left in the folder, since a leftover temporary file is as much a failure as
 * wrong contents. Further tests cover failed writes, leftovers of writers that died, and moving a
 * damaged file aside under a name taken from the clock.
 */
#include "engine/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "engine/core/Clock.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Gives each test its own temporary folder. The clock source is shared by the whole process, so it
// is reset after each test; otherwise a fixed date would leak into later ones.
class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::ResetSource(); }

    // A set makes the comparison independent of directory order, which the filesystem doesn't
    // promise.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    testing_support::TempFolder temp{"knife-atomicfile"};
    // Initialised from temp, so it must stay declared after it: members are built in declaration
    // order.
    const fs::path folder = temp.path();
};

TEST_F(AtomicFileTest, WriteThenReadGivesTheSameBytes) {
    std::string contents(1 << 20, '\0');
    // Repeats every 251 bytes, which doesn't divide a power of two, so a swapped or repeated block
    // would show. The values 0 to 250 include null bytes and bytes above 127.
    for (size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>(i * 7 % 251);
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(folder / "save.bin", contents, &error)) << error;
    EXPECT_EQ(AtomicFile::Read(folder / "save.bin"), contents);
    EXPECT_EQ(Names(), std::set<std::string>{"save.bin"});  // no temporary file left
}

// The rename keeps the temporary file's inode, so the target's mode is the one the temporary file
// was created with; with no umask a shared file would read 0644.
TEST_F(AtomicFileTest, APrivateWriteIsReadableByItsOwnerOnlyAlsoOverASharedFile) {
    const mode_t oldMask = ::umask(0);
    const fs::path path = folder / "settings.json";
    ASSERT_TRUE(AtomicFile::Write(path, "shared"));
    const fs::perms shared = fs::status(path).permissions();
    // Goes over the shared file, while the second private write starts with no file there. Keeping
    // the old target's mode would fail only the first of these.
    ASSERT_TRUE(AtomicFile::WritePrivate(path, "secret"));
    const fs::perms replaced = fs::status(path).permissions();
    fs::remove(path);
    ASSERT_TRUE(AtomicFile::WritePrivate(path, "secret"));
    const fs::perms created = fs::status(path).permissions();
    ::umask(oldMask);
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(shared, ownerOnly | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(replaced, ownerOnly);
    EXPECT_EQ(created, ownerOnly);
    EXPECT_EQ(AtomicFile::Read(path), "secret");
}

TEST_F(AtomicFileTest, WriteReplacesTheOldContentsWhole) {
    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", std::string(5000, 'a')));
    // Five bytes over 5000: writing in place without truncating would leave a tail of the old
    // text.
    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", "short"));
    EXPECT_EQ(AtomicFile::Read(folder / "save.json"), "short");
    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", ""));
    EXPECT_EQ(AtomicFile::Read(folder / "save.json"), "");
}

TEST_F(AtomicFileTest, WriteCreatesMissingFolders) {
    const fs::path path = folder / "a" / "b" / "save.json";
    ASSERT_TRUE(AtomicFile::Write(path, "{}"));
    EXPECT_EQ(AtomicFile::Read(path), "{}");
}

TEST_F(AtomicFileTest, FailedWriteReportsWhyAndKeepsTheTarget) {
    // Running as root makes permissions useless here: a folder in the way stops the rename instead.
    temp.Write("save.json/inside", "kept");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(folder / "save.json", "new", &error));
    EXPECT_NE(error.find("save.json"), std::string::npos) << error;
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::Read(folder / "save.json" / "inside"), "kept");
    EXPECT_EQ(Names(), std::set<std::string>{"save.json"});  // the temporary file is gone
}

TEST_F(AtomicFileTest, WriteFailsWhenTheFolderCannotExist) {
    // A plain file stands where the parent folder should be, so creating the folder fails before
    // there is anything to rename.
    temp.Write("file", "x");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(folder / "file" / "save.json", "new", &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

TEST_F(AtomicFileTest, ReadOfAMissingFileGivesNothingAndTheReason) {
    std::string error;
    EXPECT_FALSE(AtomicFile::Read(folder / "missing.json", &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    EXPECT_FALSE(AtomicFile::Read(folder, &error)) << "a folder is not a file";
}

TEST_F(AtomicFileTest, WriteRemovesTemporaryFilesOfDeadWriters) {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stdio buffers copied from the test process, so the child
    // can't print or clean up a second time. The waitpid that follows reaps it; until then its id
    // would still exist as a zombie.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);  // a process id that is surely dead now
    const std::string prefix = AtomicFile::TemporaryPrefix(folder / "save.json");
    // A temporary name is the target's prefix, the writer's process id, a dash and a number. The
    // id decides which leftovers may go.
    const std::string dead = prefix + std::to_string(child) + "-3";
    const std::string ours = prefix + std::to_string(::getpid()) + "-99";  // maybe a write in progress
    temp.Write(dead, "half a sa");
    temp.Write(ours, "in progress");
    temp.Write("other.json.tmp-1-0", "another file's");

    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", "whole"));
    // Only the dead writer's file is removed. The file with our own process id stays, and so does
    // the one that belongs to another target.
    EXPECT_EQ(Names(), (std::set<std::string>{"save.json", ours, "other.json.tmp-1-0"}));
}

TEST_F(AtomicFileTest, MoveAsideKeepsTheDamagedFileUnderATimestampedName) {
    // Holding the clock still makes both moves fall in the same second, which forces the name
    // clash that the -2 suffix resolves.
    Clock::SetSource([] { return DateTime(2024, 5, 17, 8, 30, 0); });
    temp.Write("save.json", "damaged 1");
    std::string error;
    const auto first = AtomicFile::MoveAside(folder / "save.json", &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(*first, folder / "save.json.damaged-20240517-083000");
    EXPECT_EQ(AtomicFile::Read(*first), "damaged 1");
    EXPECT_FALSE(fs::exists(folder / "save.json"));

    temp.Write("save.json", "damaged 2");
    const auto second = AtomicFile::MoveAside(folder / "save.json");
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, folder / "save.json.damaged-20240517-083000-2");
    EXPECT_EQ(AtomicFile::Read(*second), "damaged 2");
    // The first damaged copy must survive the second move, since a plain rename would overwrite it
    // silently.
    EXPECT_EQ(AtomicFile::Read(*first), "damaged 1");
}

TEST_F(AtomicFileTest, MoveAsideOfAMissingFileFails) {
    std::string error;
    EXPECT_FALSE(AtomicFile::MoveAside(folder / "missing.json", &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
