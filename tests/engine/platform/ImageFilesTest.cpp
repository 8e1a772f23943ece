// Image files as sprites: PNG and SVG read into textures, bad files named with the field that
// asked for them and shown as the checker.
#include "engine/platform/ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/runtime/Assets.h"
#include "engine/ui/Image.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Writes small image files and JSON templates into a temporary asset root, loads the templates and
// inspects the texture that each Image ends up with. WritePng and WriteImageTemplate prepare the
// files, which must exist before SpriteOf loads the template by name. Good files are checked pixel
// by pixel, and bad ones by the checker texture and the logged error. A last test, outside the
// fixture, loads the game's own icons straight through ImageFiles.
class ImageFilesTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Assets::SetRoot(temp.path());
    }
    // The asset root is shared by the whole process, so it is put back before the temporary folder
    // goes out of scope.
    void TearDown() override {
        Assets::SetRoot(Assets::DefaultRoot());
        TestWorld::TearDown();
    }
    // A template whose one Image shows `sprite`.
    void WriteImageTemplate(const std::string& name, const std::string& sprite) {
        // The sprite path is pasted into the JSON unescaped, so it must not contain quotes or
        // backslashes.
        temp.Write("templates/" + name + ".json",
                   R"({"components": [{"type": "RectTransform"}, {"type": "Image", "sprite": {"asset": ")" + sprite + R"("}}]})");
    }
    // Null means that the template did not load, that it has no Image, or that the Image has no
    // sprite.
    Texture* SpriteOf(const std::string& name) {
        GameObject* go = Assets::LoadTemplate("templates/" + name);
        if (!go) return nullptr;
        auto* image = go->GetComponent<Image>();
        return image ? image->sprite() : nullptr;
    }
    // A 3x2 PNG: top row red, green, blue; bottom row white, black, half-clear yellow.
    void WritePng(const std::string& relative) {
        // RGBA32 means the bytes R, G, B, A in that order on any platform, so the array below can
        // be copied in as it is.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 128};
        // Rows are copied one at a time because the surface's pitch may be larger than the 12
        // bytes of three pixels.
        for (int y = 0; y < 2; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + y * 12, 12);
        // IMG_SavePNG does not create missing folders.
        std::filesystem::create_directories((temp / relative).parent_path());
        ASSERT_EQ(IMG_SavePNG(s, (temp / relative).string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    // Two pixels are compared because one colour alone would also match a plain fill: magenta at
    // the corner, black two pixels to the right.
    static bool IsStandIn(const Texture* t) {
        return t && t->width() == 8 && t->height() == 8 && t->GetPixel(0, 0) == Color32{255, 0, 255, 255} &&
               t->GetPixel(2, 0) == Color32{0, 0, 0, 255};
    }

    testing_support::TempFolder temp{"knife-images"};
};

TEST_F(ImageFilesTest, APngSpriteKeepsItsPixelsTopRowFirst) {
    WritePng("icons/dots.png");
    WriteImageTemplate("Dots", "icons/dots.png");
    Texture* t = SpriteOf("Dots");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width(), 3);
    ASSERT_EQ(t->height(), 2);
    // With the rows upside down this would be the white pixel of the bottom row.
    EXPECT_EQ(t->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t->GetPixel(2, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(t->GetPixel(1, 1), (Color32{0, 0, 0, 255}));
    // The colour stays at full strength beside the half alpha; premultiplied it would be about
    // (128, 128, 0).
    EXPECT_EQ(t->GetPixel(2, 1), (Color32{255, 255, 0, 128}));
    // The name is the file's own, without folder or extension.
    EXPECT_EQ(t->name(), "dots");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ImageFilesTest, AnSvgSpriteIsDrawnAtItsOwnSize) {
    // Only the left half is painted, so one pixel on each side shows both the fill colour and the
    // clear background.
    temp.Write("icons/half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
        <rect x="0" y="0" width="20" height="20" fill="#3366cc"/></svg>)");
    WriteImageTemplate("Half", "icons/half.svg");
    Texture* t = SpriteOf("Half");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 40);
    EXPECT_EQ(t->height(), 20);
    EXPECT_EQ(t->GetPixel(5, 10), (Color32{0x33, 0x66, 0xcc, 255}));
    EXPECT_EQ(t->GetPixel(35, 10).a, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ImageFilesTest, TwoImagesNamingOneFileShareItsTexture) {
    WritePng("icons/dots.png");
    WriteImageTemplate("A", "icons/dots.png");
    WriteImageTemplate("B", "icons/dots.png");
    Texture* a = SpriteOf("A");
    // Without this check two failed loads would compare equal below.
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(a, SpriteOf("B"));
}

// One way for an image file to be bad. The label becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct BadImage {
    const char* label;
    const char* file;     // written under icons/, or nothing when empty
    const char* content;
    const char* problem;  // what the error says of the file
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class BadImageTest : public ImageFilesTest, public testing::WithParamInterface<BadImage> {};

TEST_P(BadImageTest, NamesTheFileAndTheFieldAndShowsTheChecker) {
    const BadImage& c = GetParam();
    if (*c.content) temp.Write(std::string("icons/") + c.file, c.content);
    WriteImageTemplate("Bad", std::string("icons/") + c.file);
    Texture* t = SpriteOf("Bad");
    EXPECT_TRUE(IsStandIn(t));
    const std::string file = (temp / "icons" / c.file).string();
    bool named = false;
    // All four parts have to be in one error entry; parts scattered over several messages do not
    // count.
    for (const auto& e : log.entries())
        named = named || (e.level == LogLevel::Error && e.message.find("Bad.json") != std::string::npos &&
                          e.message.find("sprite") != std::string::npos && e.message.find(file) != std::string::npos &&
                          e.message.find(c.problem) != std::string::npos);
    EXPECT_TRUE(named) << "no error names the template, the field, " << file << " and '" << c.problem << "'";

    // A second template asking for the same file is told too, not silently given the checker.
    log.Clear();
    WriteImageTemplate("Again", std::string("icons/") + c.file);
    EXPECT_TRUE(IsStandIn(SpriteOf("Again")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, file));
}

// The three cases are a file that is not there, a .png whose content is plain text, and an SVG cut
// off inside its opening tag. The last two exist on disk, so they must fail on reading rather than
// on lookup.
INSTANTIATE_TEST_SUITE_P(Files, BadImageTest,
                         testing::Values(BadImage{"Missing", "gone.png", "", "image file not found"},
                                         BadImage{"NotAPng", "noise.png", "this is not a picture", "not a readable image"},
                                         BadImage{"BrokenSvg", "broken.svg", "<svg width=", "not a readable image"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Every icon the screens use reads cleanly, square, with an opaque middle and clear corners.
TEST(GameIcons, EachReadsAsASquareWithClearCorners) {
    // There is no fixture here to choose the asset root, so the test sets it itself.
    Assets::SetRoot(Assets::DefaultRoot());
    for (const char* name : {"play", "settings", "back", "close", "coin", "gem", "energy", "lock", "star", "map",
                             "knife", "store", "sound", "music", "vibration", "language", "mail", "cloud", "check",
                             "arrow_left", "arrow_right"}) {
        // Declared inside the loop, so a message from one icon cannot be blamed on the next.
        std::string error;
        // Calling Load directly gives the texture and its error text for this icon, without a
        // template in between.
        std::unique_ptr<Texture> t = ImageFiles::Load(Assets::root() / "icons" / (std::string(name) + ".svg"), error);
        EXPECT_EQ(error, "") << name;
        // A null texture ends the whole test, so the icons after it go unchecked in that run.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->width(), 128) << name;
        EXPECT_EQ(t->height(), 128) << name;
        EXPECT_EQ(t->GetPixel(0, 0).a, 0) << name;
        EXPECT_EQ(t->GetPixel(127, 127).a, 0) << name;
        // Counts pixels with alpha above 200 in the central 64 by 64 block, from 32 to 95 each
        // way. More than a quarter of them, 1024 of 4096, must be that solid, so an icon that
        // loads but draws almost nothing fails.
        int opaque = 0;
        for (int y = 32; y < 96; ++y)
            for (int x = 32; x < 96; ++x) opaque += t->GetPixel(x, y).a > 200;
        EXPECT_GT(opaque, 64 * 64 / 4) << name << " draws too little in its middle";
    }
}

}  // namespace
}  // namespace engine
