// What a new user meets when trying the game from the README.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/app/GameRun.h"

namespace {

using testing_support::GameRunResult;

// Each test starts the real binary and judges it by its exit code, its output and the files it
// leaves. The expected texts are the game's own messages, so rewording one there means changing it
// here.
class FirstRunTest : public testing_support::GameRunTest {
protected:
    // Distinct colours in a PNG; 0 when it cannot be read.
    static size_t ColourCount(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) return 0;
        // Four bytes a pixel whatever the PNG's own format, so that one uint32_t below holds one
        // whole pixel.
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!picture) return 0;
        std::set<uint32_t> colours;
        // Looks at every fourth row and column, a sixteenth of the pixels: enough to tell a drawn
        // picture from a blank one.
        for (int y = 0; y < picture->h; y += 4) {
            // Rows are found by pitch, which counts bytes and may include padding after the last
            // pixel.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch);
            for (int x = 0; x < picture->w; x += 4) colours.insert(row[x]);
        }
        SDL_FreeSurface(picture);
        return colours.size();
    }
};

TEST_F(FirstRunTest, WithoutADisplayTheWindowedGameSaysHowToPlayHeadlessAndSavesNothing) {
    // Removing both display variables gives the same failure on a desktop as on a machine without
    // a screen.
    GameRunResult run = RunGame("--frames 120 " + DataDirArgument(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no display was found"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder() / "data" / "settings.json"));
}

TEST_F(FirstRunTest, ALevelThatDoesNotExistIsAnErrorNamingTheSetsLevelCount) {
    GameRunResult run = RunGame("--headless --level 99 " + DataDirArgument());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The text holds the set's real level count, so adding a level to Jungle changes what is
    // expected here.
    EXPECT_NE(run.output.find("there is no level 99: the level set Jungle has 6 levels"), std::string::npos)
        << run.output;
}

TEST_F(FirstRunTest, AnUnknownSceneListsTheScenesThatExist) {
    GameRunResult run = RunGame("--headless --scene Nope " + DataDirArgument());
    EXPECT_NE(run.exitCode, 0) << run.output;
    // Only the start of the list and one more name are checked, so further scenes can follow Demo
    // without breaking the test.
    EXPECT_NE(run.output.find("there is no scene 'Nope'; the scenes are: Demo, "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Sandbox"), std::string::npos) << run.output;
}

TEST_F(FirstRunTest, AMistypedSettingIsWarnedAboutNamingTheKnownOnes) {
    // The name differs from the known one only in letter case. That is a warning, not an error:
    // the run goes on and exits with 0.
    GameRunResult run = RunGame("--headless --frames 1 --set cloudSaveURL=http://x/ " + DataDirArgument());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("unknown setting 'cloudSaveURL' (did you mean 'cloudSaveUrl'?)"), std::string::npos)
        << run.output;
}

TEST_F(FirstRunTest, HelpSaysWhatEveryOptionDoes) {
    GameRunResult run = RunGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    std::istringstream lines(run.output);
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        // Only lines with two spaces and then dashes are options. The search for the gap starts at
        // 4, past that indent and the dashes.
        if (line.rfind("  --", 0) != 0) continue;
        ++options;
        // "  --flag [VALUE]   what it does": text follows the flag after a gap.
        EXPECT_NE(line.find("   ", 4), std::string::npos) << line;
    }
    // New options may be added freely, while a changed layout that matches no line fails here
    // instead of passing with nothing checked.
    EXPECT_GE(options, 12) << run.output;
}

TEST_F(FirstRunTest, TheScreensOptionIsListedAndNeedsAFolderItCanMake) {
    EXPECT_NE(RunGame("--help").output.find("  --screens DIR "), std::string::npos);
    GameRunResult bare = RunGame("--headless --screens");
    // A missing value is a usage error with code 2; a folder that cannot be made, below, ends with
    // code 1.
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_NE(bare.output.find("--screens needs a value"), std::string::npos) << bare.output;
    // A file where the folder should be.
    const testing_support::TempFolder scratch{"knife-screens-option"};
    // A plain file at that path stops the folder from being made whatever rights the user running
    // the tests has.
    const auto blocker = scratch.Write("taken", "a file");
    GameRunResult blocked = RunGame("--headless --frames 1 --screens " + blocker.string() + " --data-dir " +
                                    (scratch / "data").string());
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.output.find("--screens: cannot make the folder '" + blocker.string() + "'"), std::string::npos)
        << blocked.output;
}

TEST_F(FirstRunTest, AutoplayWithoutADataFolderLeavesThePlayersSaveAlone) {
    const auto home = folder() / "home";
    const auto temp = folder() / "tmp";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(temp);
    // No data folder is given. HOME and TMPDIR both point into the test's own folder, and
    // XDG_DATA_HOME is removed so that it cannot lead elsewhere; both possible places for a save
    // can then be inspected.
    GameRunResult run = RunGame("--headless --autoplay 1", "env -u XDG_DATA_HOME HOME=" + home.string() +
                                                              " TMPDIR=" + temp.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("playing in the fresh data folder " + temp.string() + "/knife-game-autoplay-"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(home / ".local/share/knife-game/settings.json"));
    // Counts the temporary folders that hold settings. Exactly one shows that autoplay did save,
    // but away from the player's folder.
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp))
        played += std::filesystem::exists(entry.path() / "settings.json");
    EXPECT_EQ(played, 1);
}

TEST_F(FirstRunTest, ScreenshotsShowTheLevelOnScreen) {
    struct Case {
        const char* name;
        std::string arguments;
    };
    const Case cases[] = {
        {"main scene", "--headless --frames 60"},
        {"end of autoplay", "--headless --autoplay 1"},
    };
    for (const Case& c : cases) {
        const auto picture = folder() / (std::string(c.name) + ".png");
        // The case names contain spaces, so the picture's path is quoted for the shell.
        GameRunResult run = RunGame(c.arguments + " --screenshot '" + picture.string() + "' " + DataDirArgument());
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        // A missing or unreadable picture counts 0 colours and fails here as well.
        EXPECT_GT(ColourCount(picture), 8u) << c.name << ": the picture is blank";
    }
}

TEST_F(FirstRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The folder "missing" is never made, so the picture has nowhere to go, and the exit code must
    // say so.
    GameRunResult run =
        RunGame("--headless --frames 10 --screenshot " + (folder() / "missing/shot.png").string() + " " + DataDirArgument());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("could not write the screenshot"), std::string::npos) << run.output;
}

}  // namespace
