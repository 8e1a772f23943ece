// Files read by a registered loader: by extension, cached, and failures told at every load.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Assets.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class AssetsFileLoaderTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Assets::SetRoot(temp.path());
        // ".blob" files: an Object named after the first line, or a stand-in for an empty file.
        Assets::SetFileLoader(".blob", [this](const std::filesystem::path& file, std::string& error) {
            // Counts real reads, which lets the tests tell a cached answer from a second call of
            // the loader.
            ++loads;
            lastFile = file;
            auto o = std::make_unique<Object>("loaded");
            // The order matters: file_size throws for a path that does not exist, so it is asked
            // only about a regular file.
            if (!std::filesystem::is_regular_file(file) || std::filesystem::file_size(file) == 0) {
                error = file.string() + ": empty";
                o->SetName("stand-in");
            }
            return o;
        });
    }
    void TearDown() override {
        // The loader captures this fixture, so it must be taken out of the static registry before
        // the fixture is destroyed. The root likewise has to leave the temporary folder.
        Assets::SetFileLoader(".blob", nullptr);
        Assets::SetRoot(Assets::DefaultRoot());
        TestWorld::TearDown();
    }
    testing_support::TempFolder temp{"knife-fileloader"};
    int loads = 0;
    std::filesystem::path lastFile;
};

TEST_F(AssetsFileLoaderTest, ReadsTheFileUnderTheRootOnceAndNamesItAfterIt) {
    temp.Write("things/a.blob", "x");
    std::string error;
    Object* first = Assets::Load("things/a.blob", typeid(Object), &error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(lastFile, temp / "things/a.blob");
    // The loader called the object "loaded"; Assets renames it after the file, without folder or
    // extension.
    EXPECT_EQ(first->name(), "a");
    EXPECT_EQ(Assets::PathOf(first), "things/a.blob");
    // The same pointer comes back and the count stays at 1, so the second load was served from the
    // cache.
    EXPECT_EQ(Assets::Load("things/a.blob"), first);
    EXPECT_EQ(loads, 1);
}

TEST_F(AssetsFileLoaderTest, ExtensionsMatchWhateverTheirCase) {
    temp.Write("things/B.BLOB", "x");
    EXPECT_NE(Assets::Load("things/B.BLOB"), nullptr);
    EXPECT_EQ(loads, 1);
}

TEST_F(AssetsFileLoaderTest, AFailedFileGivesItsStandInAndItsErrorEachTime) {
    temp.Write("things/empty.blob", "");
    for (int i = 0; i < 2; ++i) {
        std::string error;
        Object* o = Assets::Load("things/empty.blob", typeid(Object), &error);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(error, (temp / "things/empty.blob").string() + ": empty") << "load " << i;
    }
    EXPECT_EQ(loads, 1);
    // Without a place for the error it goes to the log.
    Assets::Load("things/empty.blob");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "empty.blob: empty"));
}

TEST_F(AssetsFileLoaderTest, ClearForgetsFailuresSoAMendedFileLoads) {
    temp.Write("things/late.blob", "");
    std::string error;
    Assets::Load("things/late.blob", typeid(Object), &error);
    EXPECT_NE(error, "");
    temp.Write("things/late.blob", "now");
    Assets::Clear();
    // Emptied by hand so that the next check speaks only of the second load.
    error.clear();
    Object* o = Assets::Load("things/late.blob", typeid(Object), &error);
    EXPECT_EQ(error, "");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "late");
}

}  // namespace
}  // namespace engine
