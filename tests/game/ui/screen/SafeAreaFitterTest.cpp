/*
 * Anchors are fitted to the part of the screen left free by its insets, and a compensator then
 * grows and shifts another element by what the fitter lost. Each test makes the screen and canvas
 * first, then the fitter, then a compensator if it needs one, because the later objects hang under
 * the canvas and point at the fitter. Where the fields must be known at wake-up, the object is
 * inactive while they are set. The surface is static state shared by the tests, so teardown
 * releases it.
 */
#include "game/ui/screen/SafeAreaFitter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screen/SafeAreaCompensator.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;

// A screen with insets and a canvas over it.
class SafeAreaTest : public testing_support::TestWorld {
protected:
    void TearDown() override {
        engine::Screen::ReleaseSurface();
        TestWorld::TearDown();
    }

    // Must run before MakeRect and MakeFitter, which parent their rects to the canvas stored here.
    // Insets are in pixels in the order left, top, right, bottom. The closing frame lets the new
    // canvas go through one update before anything is laid out under it.
    void MakeScreen(int width, int height, engine::ScreenInsets insets) {
        engine::Screen::SetSurface(width, height, 160.0f);
        engine::Screen::SetSurfaceInsets(insets);
        engine::GameObject* go = engine::GameObject::Create("Canvas");
        canvas = go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        Frame();
    }

    // A rect under the canvas; the fitter, when asked for, is added last, as a scene adds it.
    engine::RectTransform* MakeRect(const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                    Vector2 sizeDelta) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetParent(canvas, false);
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(Vector2::zero());
        rt->SetSizeDelta(sizeDelta);
        return rt;
    }

    SafeAreaFitter* MakeFitter(bool ignoreBottom = false, bool ignoreSides = false,
                               Vector2 minRestriction = {0.0f, 1.0f}, Vector2 maxRestriction = {1.0f, 0.0f}) {
        // The anchors start at 0.2 and 0.8, which no row of the fit table expects, so a fitter
        // that did nothing would fail there. The minimised window test relies on the same values
        // to see that nothing was touched.
        engine::RectTransform* rt = MakeRect("SafeArea", {0.2f, 0.2f}, {0.8f, 0.8f}, {0.5f, 0.5f}, Vector2::zero());
        engine::GameObject* go = rt->gameObject();
        go->SetActive(false);  // the fields are set before it wakes, as a scene's are
        auto* fitter = go->AddComponent<SafeAreaFitter>();
        fitter->ignoreBottom = ignoreBottom;
        fitter->ignoreSides = ignoreSides;
        fitter->minAnchorRestriction = minRestriction;
        fitter->maxAnchorRestriction = maxRestriction;
        // Subscribed while the object is still inactive, so a refresh made during activation is
        // counted too.
        fitter->Refreshed.Subscribe([this] { ++refreshed; });
        go->SetActive(true);
        return fitter;
    }

    engine::RectTransform* canvas = nullptr;
    int refreshed = 0;
};

// One row of the fit table: a surface in pixels with its insets, the fitter's settings, and the
// expected anchors as fractions of the surface's width and height.
struct FitCase {
    const char* name;
    int width, height;
    engine::ScreenInsets insets;
    bool ignoreBottom, ignoreSides;
    Vector2 minRestriction, maxRestriction;
    Vector2 anchorMin, anchorMax;
};

class SafeAreaFitterTest : public SafeAreaTest, public testing::WithParamInterface<FitCase> {};

TEST_P(SafeAreaFitterTest, FitsTheAnchorsToTheSafeArea) {
    const FitCase& c = GetParam();
    MakeScreen(c.width, c.height, c.insets);
    SafeAreaFitter* fitter = MakeFitter(c.ignoreBottom, c.ignoreSides, c.minRestriction, c.maxRestriction);
    // Activation may already have fitted the anchors, so this call can run on its own earlier
    // result. The expected values hold only if the fit is computed from the screen and not from
    // the anchors it finds. For the same reason the count below is checked as at least 1.
    fitter->Refresh();
    EXPECT_NEAR(fitter->rect()->anchorMin().x, c.anchorMin.x, 1e-6f);
    EXPECT_NEAR(fitter->rect()->anchorMin().y, c.anchorMin.y, 1e-6f);
    EXPECT_NEAR(fitter->rect()->anchorMax().x, c.anchorMax.x, 1e-6f);
    EXPECT_NEAR(fitter->rect()->anchorMax().y, c.anchorMax.y, 1e-6f);
    EXPECT_GE(refreshed, 1);
}

// The minimum restriction acts as an upper limit on the lower anchor, the maximum restriction as a
// lower limit on the upper one. With the defaults, x is held at 0 and 1 while y is free: a left
// inset of 30 on 1080 would give 30 / 1080, but the limit of 0 wins.
constexpr Vector2 kMin{0.0f, 1.0f}, kMax{1.0f, 0.0f};      // the default restrictions
constexpr Vector2 kFreeMin{1.0f, 1.0f}, kFreeMax{0.0f, 0.0f};  // no restriction at all

// Worked example for NotchAndBar: the bar lifts the lower anchor to 40 / 2400, and the notch
// leaves 2400 - 80 = 2320, so the upper anchor is 2320 / 2400. In SidesWithoutRestriction the
// unequal sides tell left from right: 30 / 1080 and (1080 - 60) / 1080.
INSTANTIATE_TEST_SUITE_P(
    Insets, SafeAreaFitterTest,
    testing::Values(
        FitCase{"WholeScreen", 540, 960, {}, false, false, kMin, kMax, {0, 0}, {1, 1}},
        FitCase{"TopNotch", 1080, 2400, {0, 80, 0, 0}, false, false, kMin, kMax, {0, 0}, {1, 2320.0f / 2400}},
        FitCase{"NotchAndBar", 1080, 2400, {0, 80, 0, 40}, false, false, kMin, kMax, {0, 40.0f / 2400},
                {1, 2320.0f / 2400}},
        FitCase{"IgnoreBottom", 1080, 2400, {0, 80, 0, 40}, true, false, kMin, kMax, {0, 0}, {1, 2320.0f / 2400}},
        FitCase{"SidesNeverInsetByDefault", 1080, 2400, {30, 0, 30, 0}, false, false, kMin, kMax, {0, 0}, {1, 1}},
        FitCase{"SidesWithoutRestriction", 1080, 2400, {30, 0, 60, 0}, false, false, kFreeMin, kFreeMax,
                {30.0f / 1080, 0}, {1020.0f / 1080, 1}},
        FitCase{"IgnoreSides", 1080, 2400, {30, 0, 60, 0}, false, true, kFreeMin, kFreeMax, {0, 0}, {1, 1}},
        FitCase{"Landscape", 2400, 1080, {80, 0, 80, 50}, false, false, kFreeMin, kFreeMax, {80.0f / 2400, 50.0f / 1080},
                {2320.0f / 2400, 1}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// On a 1 x 1 surface the insets of 80 and 40 are larger than the screen itself, so no sensible
// fraction exists. The fitter must leave its anchors alone and not raise Refreshed, or listeners
// would react to a fit that never happened.
TEST_F(SafeAreaTest, AMinimisedWindowKeepsTheLastFit) {
    MakeScreen(1, 1, {0, 80, 0, 40});
    SafeAreaFitter* fitter = MakeFitter();
    EXPECT_EQ(fitter->rect()->anchorMin(), Vector2(0.2f, 0.2f));
    EXPECT_EQ(fitter->rect()->anchorMax(), Vector2(0.8f, 0.8f));
    EXPECT_EQ(refreshed, 0);
}

TEST_F(SafeAreaTest, TheFitterRefreshesOneFrameAfterItsRectChanges) {
    MakeScreen(1080, 2400, {0, 80, 0, 0});
    SafeAreaFitter* fitter = MakeFitter();
    // Activation fitted the top to 2320 / 2400. The anchors are disturbed and the inset raised to
    // 120 before a frame runs, so the delayed refresh must read the new inset: 2400 - 120 = 2280.
    fitter->rect()->SetAnchors({0.3f, 0.3f}, {0.6f, 0.6f});
    engine::Screen::SetSurfaceInsets({0, 120, 0, 0});
    Frames(2);
    EXPECT_NEAR(fitter->rect()->anchorMax().y, 2280.0f / 2400, 1e-6f);
}

// Compensators on a 1080 x 2400 screen: a header at the top edge and a footer at the bottom.
struct CompensateCase {
    const char* name;
    engine::ScreenInsets insets;
    SafeAreaCompensationMode mode;
    float grownBy;    // the element's height grows by this
    float shiftedBy;  // its anchored position (at its top edge) moves up by this
};

class SafeAreaCompensatorTest : public SafeAreaTest, public testing::WithParamInterface<CompensateCase> {};

TEST_P(SafeAreaCompensatorTest, FollowsTheFittersInset) {
    const CompensateCase& c = GetParam();
    MakeScreen(1080, 2400, c.insets);
    SafeAreaFitter* fitter = MakeFitter();
    // With no size delta the fitter's rect is exactly the span of its anchors, so its inset can be
    // read from them alone.
    fitter->rect()->SetSizeDelta(Vector2::zero());
    // The pivot is at the top edge, so the anchored position is that of the top edge and added
    // height extends downwards. The start at -10 shows that the shift is added to the old position
    // and does not replace it.
    engine::RectTransform* element = MakeRect("Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200});
    element->SetAnchoredPosition({0, -10});
    // Inactive until the fitter and mode are set, since the compensator works from the layout it
    // records first.
    element->gameObject()->SetActive(false);
    auto* compensator = element->gameObject()->AddComponent<SafeAreaCompensator>();
    compensator->safeAreaFitter = fitter;
    compensator->compensationMode = c.mode;
    element->gameObject()->SetActive(true);

    EXPECT_NEAR(element->rect().height, 200 + c.grownBy, 1e-3f);
    EXPECT_NEAR(element->anchoredPosition().y, -10 + c.shiftedBy, 1e-3f);

    // It always computes from the layout it first saw: another refresh changes nothing.
    fitter->Refresh();
    fitter->Refresh();
    EXPECT_NEAR(element->rect().height, 200 + c.grownBy, 1e-3f);
    EXPECT_NEAR(element->anchoredPosition().y, -10 + c.shiftedBy, 1e-3f);
}

// Top mode adds both insets: with 80 and 40 the height goes from 200 to 320 and the top from -10
// to 110, which leaves the bottom edge at -210. Bottom mode counts the bar alone, even under a
// notch: the height becomes 240 and the top moves down by half the bar, to -30.
INSTANTIATE_TEST_SUITE_P(
    Insets, SafeAreaCompensatorTest,
    testing::Values(CompensateCase{"TopNotch", {0, 80, 0, 0}, SafeAreaCompensationMode::Top, 80, 80},
                    CompensateCase{"TopNotchAndBar", {0, 80, 0, 40}, SafeAreaCompensationMode::Top, 120, 120},
                    CompensateCase{"NoInset", {}, SafeAreaCompensationMode::Top, 0, 0},
                    CompensateCase{"BottomBar", {0, 0, 0, 40}, SafeAreaCompensationMode::Bottom, 40, -20},
                    CompensateCase{"BottomWithNotch", {0, 80, 0, 40}, SafeAreaCompensationMode::Bottom, 40, -20},
                    CompensateCase{"None", {0, 80, 0, 40}, SafeAreaCompensationMode::None, 0, 0}),
    [](const testing::TestParamInfo<CompensateCase>& info) { return std::string(info.param.name); });

TEST_F(SafeAreaTest, ACompensatorOfAFitterWithEqualAnchorsStaysAsItIs) {
    MakeScreen(1080, 2400, {0, 80, 0, 0});
    SafeAreaFitter* fitter = MakeFitter();
    // Equal y anchors give the fitter no height to measure an inset against, and the element must
    // then keep its layout. No frame runs before the refresh below, because the fitter could fit
    // itself again and lose these anchors.
    fitter->rect()->SetAnchors({0, 0.5f}, {1, 0.5f});
    engine::RectTransform* element = MakeRect("Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200});
    auto* compensator = element->gameObject()->AddComponent<SafeAreaCompensator>();
    compensator->safeAreaFitter = fitter;
    compensator->Refresh();
    EXPECT_EQ(element->sizeDelta(), Vector2(0, 200));
    EXPECT_EQ(element->anchoredPosition(), Vector2(0, 0));
}

TEST_F(SafeAreaTest, ADisabledCompensatorNoLongerFollows) {
    MakeScreen(1080, 2400, {0, 80, 0, 0});
    SafeAreaFitter* fitter = MakeFitter();
    fitter->rect()->SetSizeDelta(Vector2::zero());
    engine::RectTransform* element = MakeRect("Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200});
    element->gameObject()->SetActive(false);
    auto* compensator = element->gameObject()->AddComponent<SafeAreaCompensator>();
    compensator->safeAreaFitter = fitter;
    element->gameObject()->SetActive(true);
    compensator->SetEnabled(false);
    // A height of 300 marks a change made while disabled. The fitter's refresh must not overwrite
    // it, yet enabling brings back the first record of 200 and adds the notch: 200 + 80 = 280, not
    // 380.
    element->SetSizeDelta({0, 300});
    fitter->Refresh();
    EXPECT_EQ(element->sizeDelta(), Vector2(0, 300));
    compensator->SetEnabled(true);
    EXPECT_NEAR(element->rect().height, 280, 1e-3f) << "enabling refreshes from the first record";
    EXPECT_NEAR(element->anchoredPosition().y, 80, 1e-3f);
}

}  // namespace
