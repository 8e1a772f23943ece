/*
 * Checks two interface pieces without a screen around them: an effect that scales, fades and lifts
 * a graphic by its distance from a centre, and a strip that scrolls between pages and keeps one
 * centred. The effect is given straight-line curves, so its result after a frame can be worked out
 * by hand. The strip is built with its pages already laid out, then asked for pages inside and
 * outside its range while a listener records the changes it announces.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ScrollRect.h"
#include "game/progression/screens/knives/BlobEffect.h"
#include "game/progression/screens/knives/PageScrollStrip.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using engine::Vector2;

class BlobEffectAndStripTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    PageScrollStrip* MakeStrip(int pages, float pageWidth) {
        engine::Image* view = MakeImage("Strip", T(canvas), {400, 300}, {400, 200});
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetContent(MakeRect("Content", T(view), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}));
        scroll->SetVertical(false);
        auto* strip = view->gameObject()->AddComponent<PageScrollStrip>();
        strip->pageWidth = pageWidth;
        for (int i = 0; i < pages; ++i) strip->AddPage(MakeBox("Page" + std::to_string(i), nullptr, {0, 0}, {10, 10}));
        // Laid out after the last page is added, so that the pages have their places before a test
        // reads them.
        strip->UpdateLayout();
        return strip;
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(BlobEffectAndStripTest, BlobFollowsTheSquaredDistanceOverItsThreshold) {
    engine::Image* face = MakeImage("Face", T(canvas), {300, 300}, {50, 50});
    auto* blob = face->gameObject()->AddComponent<BlobEffect>();
    blob->distanceThreshold = 100.0f;
    // The curves are read at the squared ratio t and not at the distance, so at t = 2 the scale is
    // 1 and the alpha 0.5.
    blob->scaleCurve = engine::AnimationCurve::Linear(0, 2, 4, 0);  // 2 at the centre, 1 at t = 2
    blob->alphaCurve = engine::AnimationCurve::Linear(0, 1, 4, 0);
    blob->yOffsetCurve = engine::AnimationCurve::Linear(0, 10, 1, 0);
    blob->graphics.emplace_back(face);
    // The centre is about 141 away: 1.41 thresholds, which squared gives 2.
    blob->BlobWorldCenter = {300 + 100 * 1.41421356f, 300, 0};  // (d / threshold)^2 = 2
    Frame();
    EXPECT_NEAR(face->rectTransform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(face->color().a, 0.5f, 1e-3f);
    blob->BlobWorldCenter = {300, 300, 0};
    Frame();
    EXPECT_NEAR(face->rectTransform()->localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(face->color().a, 1.0f, 1e-3f);
    EXPECT_NEAR(face->rectTransform()->position().y, 310.0f, 1e-3f) << "lifted from its rest place, not from the last frame's";
    // Another frame with the same centre must not add a second lift, which would give 320.
    Frame();
    EXPECT_NEAR(face->rectTransform()->position().y, 310.0f, 1e-3f);
}

TEST_F(BlobEffectAndStripTest, StripCentresEachPageAndClampsWhatItIsAskedFor) {
    PageScrollStrip* strip = MakeStrip(5, 100.0f);
    std::vector<int> heard;
    strip->PageChanged.Subscribe([&](int p) { heard.push_back(p); });
    // The first and last pages are included because they too must reach the middle, with no
    // neighbour on one side.
    for (int page : {0, 4, 2}) {
        strip->SetCurrentPage(page);
        EXPECT_NEAR(strip->GetPage(page)->position().x, 400.0f, 0.5f) << page;
    }
    strip->SetCurrentPage(9);
    EXPECT_EQ(strip->CurrentPage(), 4);
    // From page 4 the request for -3 is clamped to 0, a real change and the only one announced.
    strip->ScrollToPage(-3);
    EXPECT_EQ(strip->CurrentPage(), 0);
    strip->ScrollToPage(0);  // already there: no second notice
    Frames(60);
    EXPECT_FALSE(strip->IsSnapping());
    EXPECT_NEAR(strip->GetPage(0)->position().x, 400.0f, 0.5f);
    EXPECT_EQ(heard, (std::vector<int>{0})) << "SetCurrentPage tells nobody";
    EXPECT_EQ(strip->IndexOfPage(strip->GetPage(3)), 3);
    EXPECT_EQ(strip->IndexOfPage(T(canvas)), -1);
}

TEST_F(BlobEffectAndStripTest, RemovingThePagesHandsThemBackInOrderAndAnEmptyStripIgnoresRequests) {
    PageScrollStrip* strip = MakeStrip(3, 0.0f);
    // Noted before the removal, after which GetPage returns null.
    std::vector<engine::RectTransform*> pages{strip->GetPage(0), strip->GetPage(1), strip->GetPage(2)};
    std::vector<engine::RectTransform*> removed;
    strip->RemoveAllPages(removed);
    EXPECT_EQ(removed, pages);
    for (auto* page : removed) EXPECT_EQ(page->parent(), nullptr);
    EXPECT_EQ(strip->PageCount(), 0);
    std::vector<int> heard;
    strip->PageChanged.Subscribe([&](int p) { heard.push_back(p); });
    // Each request on an empty strip must pass without a notice and leave the current page at 0.
    strip->ScrollToPage(2);
    strip->SetCurrentPage(1);
    strip->UpdateLayout();
    Frame();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(strip->CurrentPage(), 0);
    EXPECT_EQ(strip->GetPage(0), nullptr);
}

}  // namespace
