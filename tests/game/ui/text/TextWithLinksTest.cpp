// TextWithLinks: link tags become the shown text and tappable boxes; taps open the link's page
// through the device service, for web and mail addresses only.
#include "game/ui/text/TextWithLinks.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Config.h"
#include "engine/services/Device.h"
#include "game/app/ApplicationController.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector2;
using Link = TextWithLinks::HrefInfo;

struct OutputCase {
    std::string text;
    bool richText;
    std::string output;
    std::vector<std::tuple<std::string, int, int>> links;  // name, first vertex, last vertex
};

class TextWithLinksOutputTest : public testing_support::TestWorld, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(TextWithLinksOutputTest, ShowsTheTextWithoutTagsAndCountsDrawnLetters) {
    auto* text = engine::GameObject::Create("Text")->AddComponent<TextWithLinks>();
    text->SetSupportRichText(GetParam().richText);
    text->SetText(GetParam().text);

    EXPECT_EQ(text->GetOutputText(), GetParam().output);
    std::vector<std::tuple<std::string, int, int>> links;
    for (const Link& link : text->Links()) links.emplace_back(link.name, link.startIndex, link.endIndex);
    EXPECT_EQ(links, GetParam().links);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextWithLinksOutputTest,
    ::testing::Values(
        OutputCase{"Read the <link=policy>privacy policy</link> and <link=terms>terms</link>.", true,
                   "Read the privacy policy and terms.", {{"policy", 28, 79}, {"terms", 92, 111}}},
        // Tags inside and before a link draw nothing; a tag opened before the link still closes in it.
        OutputCase{"<b>Bold</b> <link=a><color=#ff0000>red</color></link>", true, "<b>Bold</b> <color=#ff0000>red</color>",
                   {{"a", 16, 27}}},
        OutputCase{"<b>x <link=b>y</b></link>", true, "<b>x y</b>", {{"b", 4, 7}}},
        OutputCase{"<LINK=Key>Hi</Link>", true, "Hi", {{"Key", 0, 7}}},
        // Letters are code points: "Привет" is six of them in twelve bytes.
        OutputCase{"Привет\n<link=ru>мир</link>", true, "Привет\nмир", {{"ru", 24, 35}}},
        OutputCase{"<link=a b>no</link>", true, "<link=a b>no</link>", {}},
        // Without rich text the tags are letters like any other.
        OutputCase{"<b>x</b><link=l>y</link>", false, "<b>x</b>y", {{"l", 32, 35}}},
        OutputCase{"plain", true, "plain", {}}),
    [](const auto& info) { return testing_support::CaseName(info.index, info.param.text); });

// A text with links on a canvas, built by the frames, tapped through the event system.
class TextWithLinksTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeEventSystem();
        canvas = MakeCanvas();
        auto* rect = MakeBox("Text", T(canvas), {400, 300}, {400, 200});
        text = rect->gameObject()->AddComponent<TextWithLinks>();
        text->SetFontSize(24);
        text->LinkClicked.Subscribe([this](const std::string& name) { heard.push_back(name); });
    }
    // The centre, on the screen, of the drawn letter with this index.
    Vector2 LetterCentre(int letter) {
        const auto& v = text->mesh().vertices();
        const engine::Vector3 a = v[static_cast<size_t>(letter) * 4].position;
        const engine::Vector3 b = v[static_cast<size_t>(letter) * 4 + 2].position;
        const engine::Vector3 world = text->transform()->TransformPoint((a + b) * 0.5f);
        return {world.x, world.y};
    }
    void Tap(Vector2 at) {
        script.Next().Tap(at);
        Frames(2);
    }

    engine::Canvas* canvas = nullptr;
    TextWithLinks* text = nullptr;
    engine::ScriptedInput script;
    std::vector<std::string> heard;
};

TEST_F(TextWithLinksTest, ALinkOnOneLineGetsOneBoxAroundItsLetters) {
    text->SetText("See <link=policy>policy</link> now");
    Frame();
    ASSERT_EQ(text->Links().size(), 1u);
    const Link& link = text->Links()[0];
    ASSERT_EQ(link.boxes.size(), 1u);
    const auto& v = text->mesh().vertices();
    EXPECT_FLOAT_EQ(link.boxes[0].xMin(), v[12].position.x) << "from the first letter's left edge";
    EXPECT_FLOAT_EQ(link.boxes[0].xMax(), v[4 * 8 + 2].position.x) << "to the last letter's right edge";
    EXPECT_EQ(text->mesh().currentVertCount(), 4 * 12) << "the tags draw nothing";
}

TEST_F(TextWithLinksTest, AWrappedLinkGetsABoxPerLineAndEachTapsIt) {
    text->rectTransform()->SetSizeDelta({140, 200});
    text->SetText("Go <link=terms>read these terms</link>");
    Frame();
    ASSERT_EQ(text->Links().size(), 1u);
    ASSERT_GE(text->Links()[0].boxes.size(), 2u) << "the link spans lines";

    Tap(LetterCentre(2));  // "r", on the first line
    Tap(LetterCentre(15)); // "s", the last letter, on a later line
    Tap(LetterCentre(0));  // "G", outside the link
    EXPECT_EQ(heard, (std::vector<std::string>{"terms", "terms"}));
}

TEST_F(TextWithLinksTest, TheFirstLinkWhoseBoxHoldsTheTapIsTheOneClicked) {
    text->SetText("<link=a>ab</link> <link=b>cd</link>");
    Frame();
    Tap(LetterCentre(3));
    Tap(LetterCentre(0));
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));
}

TEST_F(TextWithLinksTest, TheLayoutMeasuresTheShownText) {
    text->SetText("<link=a>abc</link>");
    const float linked = text->preferredWidth();
    text->SetText("abc");
    EXPECT_FLOAT_EQ(linked, text->preferredWidth());
    EXPECT_EQ(text->text(), "abc");
}

// Taps on links opened through the application's short links and the device service, with the
// pages set in the config and links opened by a script that writes what it got.
struct AddressCase {
    std::string address;
    bool opens;
};

class TextLinkOpensTest : public TextWithLinksTest, public ::testing::WithParamInterface<AddressCase> {
protected:
    void SetUp() override {
        TextWithLinksTest::SetUp();
        engine::Config::Clear();
        engine::Config::Set(ApplicationController::POLICY_URL_SETTING, GetParam().address);
        const auto script = dir.WriteProgram("opener.sh", "#!/bin/sh\necho \"$1\" > '" + out.string() +
                                                              ".part'\nmv '" + out.string() + ".part' '" +
                                                              out.string() + "'\n");
        engine::Device::SetOpenerProgram(script.string());
        text->LinkClicked.Subscribe([](const std::string& name) { ApplicationController::OpenShortURL(name); });
    }
    void TearDown() override {
        engine::Device::SetOpenerProgram("xdg-open");
        engine::Config::Clear();
        TextWithLinksTest::TearDown();
    }
    // What the opener got, waiting for it a while; empty when it never ran.
    std::string Opened(int waits) {
        for (int i = 0; i < waits && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!std::filesystem::exists(out)) return {};
        const std::string got = dir.Read(out.filename());
        return got.substr(0, got.find('\n'));
    }

    testing_support::TempFolder dir{"text-links"};
    const std::filesystem::path out = dir / "link.txt";
};

TEST_P(TextLinkOpensTest, OnlyWebAndMailAddressesOpen) {
    text->SetText("Read the <link=POLICY>policy</link>.");
    Frame();
    Tap(LetterCentre(8));
    ASSERT_EQ(heard, (std::vector<std::string>{"POLICY"}));
    if (GetParam().opens) {
        EXPECT_EQ(Opened(300), GetParam().address);
    } else {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused to open the link"));
        EXPECT_EQ(Opened(5), "") << "nothing was started";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TextLinkOpensTest,
                         ::testing::Values(AddressCase{"https://example.com/policy", true},
                                           AddressCase{"http://example.com/policy", true},
                                           AddressCase{"mailto:help@example.com", true},
                                           AddressCase{"file:///etc/passwd", false},
                                           AddressCase{"javascript:alert(1)", false},
                                           AddressCase{"ftp://example.com/policy", false},
                                           AddressCase{"--help", false}),
                         [](const auto& info) { return testing_support::CaseName(info.index, info.param.address); });

}  // namespace
