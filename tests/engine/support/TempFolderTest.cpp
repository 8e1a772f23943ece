// The tests' temporary folder: one of its own for each object, named after the running test,
// gone with everything in it when the object goes.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(TempFolder, EachIsFreshNamedAfterTheTestAndGoesWithAllItHolds) {
    fs::path first, second;
    {
        const testing_support::TempFolder a{"temp-folder-test"};
        const testing_support::TempFolder b{"temp-folder-test"};
        // Both paths are copied out because the objects die at the closing brace, and the checks
        // after it need to know where the folders were.
        first = a.path();
        second = b.path();
        EXPECT_NE(first, second);
        EXPECT_TRUE(fs::is_directory(first));
        EXPECT_TRUE(fs::is_empty(first));
        EXPECT_EQ(first.parent_path(), fs::temp_directory_path());
        const std::string name = first.filename().string();
        // With position 0, rfind can match only at the start, so this is a prefix test.
        EXPECT_EQ(name.rfind("temp-folder-test-", 0), 0u) << name;
        EXPECT_NE(name.find("TempFolder_EachIsFreshNamedAfterTheTestAndGoesWithAllItHolds"), std::string::npos)
            << name;
        // A nested file and an empty folder are left in place, so the removal has to cope with a
        // tree that still holds something.
        a.Write("deep/er/file.txt", "x");
        fs::create_directories(a / "empty");
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}

TEST(TempFolder, WriteMakesTheFoldersOnTheWayAndReadGivesTheBytesBack) {
    const testing_support::TempFolder temp{"temp-folder-test"};
    // The length is given because a plain C string would end at the NUL and keep 6 bytes; 4 + 2 +
    // 1 + 3 makes 10. The \r\n would expose a newline translation on the way.
    const std::string bytes("line\r\n\0end", 10);
    const fs::path file = temp.Write("a/b/c.bin", bytes);
    EXPECT_EQ(file, temp / "a/b/c.bin");
    EXPECT_EQ(fs::file_size(file), bytes.size());
    EXPECT_EQ(temp.Read("a/b/c.bin"), bytes);
    temp.Write("a/b/c.bin", "short");
    EXPECT_EQ(temp.Read("a/b/c.bin"), "short") << "a second write replaces the first";
    // A file that does not exist reads as an empty string, so Read alone cannot tell it from an
    // empty file.
    EXPECT_EQ(temp.Read("missing.txt"), "");
}

TEST(TempFolder, ClearEmptiesTheFolderAndKeepsIt) {
    const testing_support::TempFolder temp{"temp-folder-test"};
    temp.Write("one.txt", "1");
    temp.Write("sub/two.txt", "2");
    temp.Clear();
    EXPECT_TRUE(fs::is_directory(temp.path()));
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST(TempFolder, AWrittenProgramRuns) {
    const testing_support::TempFolder temp{"temp-folder-test"};
    const fs::path out = temp / "out.txt";
    const fs::path program = temp.WriteProgram("say.sh", "#!/bin/sh\necho \"$1\" > '" + out.string() + "'\n");
    // The path is run directly, so WriteProgram has to leave the file executable. The quotes keep
    // a path with spaces in one piece.
    ASSERT_EQ(std::system(("'" + program.string() + "' hello").c_str()), 0);
    EXPECT_EQ(temp.Read("out.txt"), "hello\n");
}

}  // namespace
