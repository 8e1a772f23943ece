/*
 * Exercises the advertising interface against a local network that plays through its timings
 * without a real service. The fixture subscribes to every callback and writes each one down as
 * text, so a test drives the network, steps frames of 1/60 s and compares the list it gets with
 * the expected order. Usually the order is Make, Initialise, load, wait, show, because a load or
 * show that comes too early is answered with a failure. Further tests check the overlay's text and
 * geometry directly, the rendered pixels, the reading of settings, what reaches the log, and the
 * recording fake that other tests can install as the current SDK.
 */
#include "engine/services/Advertising.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/RenderSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/Time.h"
#include "engine/services/AdvertisingLocalNetwork.h"
#include "engine/services/AdvertisingOverlay.h"
#include "engine/ui/Font.h"
#include "tests/support/FakeAdvertising.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing_support::AdCallback;
using testing_support::FakeAdvertising;

// Long and distinctive, so that the search through the log messages further down cannot match by
// chance.
const std::string kKey = "Sk9-test-key-that-must-stay-private-0123456789";
const std::string kRewardedUnit = "a1c4e7b20d9f3168";
const std::string kInterstitialUnit = "7e5d0c9ba4f21386";

// A local network whose every callback is written down as "<format>.<callback>[:detail]".
class AdvertisingTest : public testing_support::TestWorld {
protected:
    // Keeps real time, not game time, so that the length of a show can be measured even while the
    // game stands still.
    struct Seen {
        std::string what;
        double realTime;
        AdInfo info;
    };

    // Can be called several times in one test: the new network replaces the old one, whose
    // subscriptions go with it. The list of seen callbacks is not cleared here; Initialise does
    // that.
    AdvertisingLocalNetwork& Make(AdvertisingNetworkSettings settings = Settings()) {
        network = std::make_unique<AdvertisingLocalNetwork>(settings);
        network->initialized.Subscribe([this] { Note("initialized", {}); });
        Watch(AdFormat::Rewarded, "rewarded");
        Watch(AdFormat::Interstitial, "interstitial");
        // Only the rewarded format has this callback, so it is subscribed here and not in Watch.
        // The label "reward" with amount 1 is noted as "rewarded.reward:rewardx1".
        network->rewarded.rewardReceived.Subscribe(
            [this](const std::string&, const AdReward& r, const AdInfo& i) {
                Note("rewarded.reward:" + r.label + "x" + std::to_string(r.amount), i);
            });
        return *network;
    }

    // Quick and deterministic: every load fills, ads close by themselves.
    static AdvertisingNetworkSettings Settings() {
        AdvertisingNetworkSettings s;
        s.initializeDelay = 0.1f;
        s.loadDelay = 0.5f;
        s.showLength = 5.0f;
        s.closeMode = AdCloseMode::ClosesItself;
        return s;
    }

    // Ten frames are about 0.17 s, enough for the 0.1 s delay in Settings; a longer delay would
    // need more. Clearing the list at the end keeps "initialized", and anything noted earlier, out
    // of the comparisons that follow.
    void Initialise() {
        network->SetSdkKey(kKey);
        network->Initialize();
        Frames(10);
        ASSERT_TRUE(network->IsInitialized());
        seen.clear();
    }

    // Loads the rewarded unit and waits for its answer.
    void LoadRewarded() {
        network->LoadRewardedAd(kRewardedUnit);
        // 40 frames are about 0.67 s, past the load delay of 0.5 s.
        Frames(40);
    }

    std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const auto& s : seen) out.push_back(s.what);
        return out;
    }

    std::vector<Seen> seen;
    std::unique_ptr<AdvertisingLocalNetwork> network;  // after `seen`: goes first

private:
    void Note(std::string what, const AdInfo& info) {
        seen.push_back({std::move(what), Time::realtimeSinceStartup, info});
    }

    // The handlers run long after this call has returned, so they hold their own copy of the name.
    // They also hold the fixture, which outlives the network that calls them.
    void Watch(AdFormat format, std::string name) {
        AdCallbacks& c = network->callbacks(format);
        c.loaded.Subscribe([this, name](const std::string&, const AdInfo& i) { Note(name + ".loaded", i); });
        // A failed load comes without an AdInfo, so an empty one is noted; a failed display does
        // bring one, with the placement.
        c.loadFailed.Subscribe([this, name](const std::string&, const AdError& e) {
            Note(name + ".loadFailed:" + ToString(e.code), {});
        });
        c.displayed.Subscribe(
            [this, name](const std::string&, const AdInfo& i) { Note(name + ".displayed", i); });
        c.displayFailed.Subscribe([this, name](const std::string&, const AdError& e, const AdInfo& i) {
            Note(name + ".displayFailed:" + ToString(e.code), i);
        });
        c.clicked.Subscribe(
            [this, name](const std::string&, const AdInfo& i) { Note(name + ".clicked", i); });
        c.hidden.Subscribe([this, name](const std::string&, const AdInfo& i) { Note(name + ".hidden", i); });
        c.revenuePaid.Subscribe(
            [this, name](const std::string&, const AdInfo& i) { Note(name + ".revenue", i); });
    }
};

using Calls = std::vector<std::string>;

// ---- Initialisation and loading -------------------------------------------------------

TEST_F(AdvertisingTest, InitialisationReportsLaterAndOnlyWithAKey) {
    Make();
    network->Initialize();
    // Half a second is well past the delay, so the missing key stops the initialisation and does
    // not merely slow it down.
    Frames(30);
    EXPECT_FALSE(network->IsInitialized());
    EXPECT_TRUE(What().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no SDK key"));

    network->SetSdkKey(kKey);
    network->Initialize();
    EXPECT_FALSE(network->IsInitialized()) << "the callback comes in a later frame, not inside Initialize";
    Frames(3);  // 0.05 s of the 0.1 s delay
    EXPECT_FALSE(network->IsInitialized());
    // Seven frames in all, about 0.117 s, which is just past the 0.1 s delay.
    Frames(4);
    EXPECT_TRUE(network->IsInitialized());
    network->Initialize();  // a second call reports nothing more
    Frames(20);
    EXPECT_EQ(What(), (Calls{"initialized"}));
}

TEST_F(AdvertisingTest, LoadBeforeInitialisationFails) {
    Make();
    network->LoadRewardedAd(kRewardedUnit);
    // Even an immediate refusal is not reported inside the call. Callers can rely on getting their
    // callbacks from a frame, never from within the load itself.
    EXPECT_TRUE(What().empty());
    Frame();
    EXPECT_EQ(What(), (Calls{"rewarded.loadFailed:not_initialized"}));
    EXPECT_FALSE(network->IsRewardedAdReady(kRewardedUnit));
}

TEST_F(AdvertisingTest, LoadAnswersAfterItsDelayAndFillsTheUnit) {
    Make();
    Initialise();
    network->LoadRewardedAd(kRewardedUnit);
    network->LoadRewardedAd(kRewardedUnit);  // joins the load under way
    Frames(27);                              // 0.45 s
    EXPECT_TRUE(What().empty());
    EXPECT_FALSE(network->IsRewardedAdReady(kRewardedUnit));
    // 33 frames make 0.55 s. Two load calls must give a single answer, since the second one joined
    // the first.
    Frames(6);
    ASSERT_EQ(What(), (Calls{"rewarded.loaded"}));
    EXPECT_TRUE(network->IsRewardedAdReady(kRewardedUnit));
    EXPECT_FALSE(network->IsInterstitialReady(kRewardedUnit)) << "formats keep their own units";
    EXPECT_EQ(seen[0].info.adUnitIdentifier, kRewardedUnit);
    EXPECT_EQ(seen[0].info.format, AdFormat::Rewarded);
}

TEST_F(AdvertisingTest, FillSequenceIsFixedBySeed) {
    auto fills = [&](uint32_t seed) {
        AdvertisingNetworkSettings s = Settings();
        s.seed = seed;
        s.fillRate = 0.5f;
        s.loadDelay = 0.0f;
        // A new network each time, so that its random sequence starts again from the seed.
        Make(s);
        Initialise();
        std::vector<bool> out;
        for (int i = 0; i < 24; ++i) {
            seen.clear();
            network->LoadRewardedAd(kRewardedUnit);
            Frame();
            // The lambda returns a value, so the fatal ASSERT macros cannot be used in it; the
            // next line checks for an empty list itself.
            EXPECT_EQ(seen.size(), 1u);
            bool filled = !seen.empty() && seen[0].what == "rewarded.loaded";
            out.push_back(filled);
            if (filled) {
                network->ShowRewardedAd(kRewardedUnit, "p");  // use it up so the next load draws again
                // 320 frames are about 5.3 s, longer than the 5 s show, so the advertisement is
                // gone before the next load.
                Frames(320);
            }
        }
        return out;
    };
    std::vector<bool> first = fills(7);
    EXPECT_EQ(fills(7), first);
    EXPECT_NE(fills(8), first);
    int filled = static_cast<int>(std::count(first.begin(), first.end(), true));
    // Around 12 of the 24 loads should fill at a rate of one half; 5 to 19 are accepted. As the
    // seed fixes the sequence, the result does not vary from run to run.
    EXPECT_GT(filled, 4);
    EXPECT_LT(filled, 20);
}

TEST_F(AdvertisingTest, UnfilledLoadReportsTheConfiguredFailure) {
    for (AdErrorCode code : {AdErrorCode::NoFill, AdErrorCode::NetworkError, AdErrorCode::Timeout}) {
        AdvertisingNetworkSettings s = Settings();
        s.fillRate = 0.0f;
        s.loadFailure = code;
        Make(s);
        // Also empties the list, so each error code is compared without the entries of the one
        // before.
        Initialise();
        LoadRewarded();
        network->LoadInterstitial(kInterstitialUnit);
        Frames(40);
        EXPECT_EQ(What(), (Calls{std::string("rewarded.loadFailed:") + ToString(code),
                                 std::string("interstitial.loadFailed:") + ToString(code)}));
        EXPECT_FALSE(network->IsRewardedAdReady(kRewardedUnit));
    }
}

// ---- Showing --------------------------------------------------------------------------

TEST_F(AdvertisingTest, RewardedShowDisplaysPaysRevenueThenRewardsAndHidesAfterItsLength) {
    Make();
    Initialise();
    LoadRewarded();
    seen.clear();
    const double shownAt = Time::realtimeSinceStartup;
    network->ShowRewardedAd(kRewardedUnit, "Revive");
    EXPECT_TRUE(What().empty()) << "no callback inside the show call";
    EXPECT_FALSE(network->IsRewardedAdReady(kRewardedUnit)) << "a shown advertisement is used up";
    Frame();
    EXPECT_EQ(What(), (Calls{"rewarded.displayed", "rewarded.revenue"}));
    // With the frame above this is about 4.82 s, shortly before the end: no reward may have come
    // yet.
    Player::Get().RunSeconds(4.8f);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(network->isShowing());
    Player::Get().RunSeconds(0.3f);
    ASSERT_EQ(What(), (Calls{"rewarded.displayed", "rewarded.revenue", "rewarded.reward:rewardx1",
                             "rewarded.hidden"}));
    // The tolerance is a little more than one frame, since the end can only be noticed on a frame
    // boundary.
    EXPECT_NEAR(seen[3].realTime - shownAt, 5.0, 0.02);
    EXPECT_FALSE(network->isShowing());
    for (const auto& s : seen) {
        EXPECT_EQ(s.info.adUnitIdentifier, kRewardedUnit);
        EXPECT_EQ(s.info.placement, "Revive");
        EXPECT_EQ(s.info.networkName, "Local");
    }
    EXPECT_DOUBLE_EQ(seen[1].info.revenue, Settings().rewardedRevenue);
}

TEST_F(AdvertisingTest, ShowCompletesOnRealTimeWhileTheGameIsPaused) {
    AdvertisingNetworkSettings s = Settings();
    s.closeMode = AdCloseMode::Auto;  // no window: nobody could press close
    Make(s);
    Initialise();
    LoadRewarded();
    seen.clear();
    // Game time now stands still, so only a show that counts real time can finish within the 5.1 s
    // below. The last check confirms that the game really was paused.
    Time::timeScale = 0.0f;
    const double gameTime = Time::time;
    network->ShowRewardedAd(kRewardedUnit, "FreeGacha");
    Player::Get().RunSeconds(5.1f);
    EXPECT_EQ(What(), (Calls{"rewarded.displayed", "rewarded.revenue", "rewarded.reward:rewardx1",
                             "rewarded.hidden"}));
    EXPECT_EQ(Time::time, gameTime);
}

// The reward may come before or after the hidden callback, or not at all, so game code must not
// treat hidden as proof of a reward or of its absence.
TEST_F(AdvertisingTest, RewardSettingsDecideWhetherAndWhenTheRewardComes) {
    struct Case {
        bool grant;
        bool afterHidden;
        Calls expected;
    };
    const Case cases[] = {
        {true,
         false,
         {"rewarded.displayed", "rewarded.revenue", "rewarded.reward:rewardx1", "rewarded.hidden"}},
        {true,
         true,
         {"rewarded.displayed", "rewarded.revenue", "rewarded.hidden", "rewarded.reward:rewardx1"}},
        {false, false, {"rewarded.displayed", "rewarded.revenue", "rewarded.hidden"}},
    };
    for (const auto& c : cases) {
        AdvertisingNetworkSettings s = Settings();
        s.grantReward = c.grant;
        s.rewardAfterHidden = c.afterHidden;
        Make(s);
        Initialise();
        LoadRewarded();
        seen.clear();
        network->ShowRewardedAd(kRewardedUnit, "DoubleReward");
        Player::Get().RunSeconds(5.2f);
        EXPECT_EQ(What(), c.expected) << "grant " << c.grant << ", after hidden " << c.afterHidden;
    }
}

TEST_F(AdvertisingTest, InterstitialShowsWithoutReward) {
    Make();
    Initialise();
    network->LoadInterstitial(kInterstitialUnit);
    Frames(40);
    ASSERT_TRUE(network->IsInterstitialReady(kInterstitialUnit));
    seen.clear();
    network->ShowInterstitial(kInterstitialUnit, "Cheats");
    Player::Get().RunSeconds(5.2f);
    EXPECT_EQ(What(), (Calls{"interstitial.displayed", "interstitial.revenue", "interstitial.hidden"}));
    EXPECT_DOUBLE_EQ(seen[1].info.revenue, Settings().interstitialRevenue);
}

TEST_F(AdvertisingTest, ShowFailuresAreReportedInTheNextFrame) {
    // Before initialisation.
    Make();
    network->ShowRewardedAd(kRewardedUnit, "Revive");
    EXPECT_TRUE(What().empty());
    Frame();
    EXPECT_EQ(What(), (Calls{"rewarded.displayFailed:not_initialized"}));

    // Nothing loaded.
    Initialise();
    network->ShowRewardedAd(kRewardedUnit, "Revive");
    Frame();
    EXPECT_EQ(What(), (Calls{"rewarded.displayFailed:not_ready"}));
    EXPECT_EQ(seen[0].info.placement, "Revive");

    // A second advertisement while one is on screen: the first plays on.
    LoadRewarded();
    network->LoadInterstitial(kInterstitialUnit);
    Frames(40);
    network->ShowRewardedAd(kRewardedUnit, "Revive");
    // Lets the first show report its displayed and revenue callbacks, which are then cleared so
    // that only the refusal and the end of the show remain to be compared.
    Frame();
    seen.clear();
    network->ShowInterstitial(kInterstitialUnit, "Cheats");
    Frame();
    EXPECT_EQ(What(), (Calls{"interstitial.displayFailed:already_showing"}));
    EXPECT_TRUE(network->IsInterstitialReady(kInterstitialUnit)) << "a refused show keeps its advertisement";
    Player::Get().RunSeconds(5.0f);
    EXPECT_EQ(What(), (Calls{"interstitial.displayFailed:already_showing", "rewarded.reward:rewardx1",
                             "rewarded.hidden"}));
}

// Unlike a show refused because another is running, one that fails while being displayed costs the
// loaded advertisement: the unit has to be loaded again.
TEST_F(AdvertisingTest, DisplayFailureUsesUpTheAdvertisement) {
    AdvertisingNetworkSettings s = Settings();
    s.displayFailureRate = 1.0f;
    Make(s);
    Initialise();
    LoadRewarded();
    seen.clear();
    network->ShowRewardedAd(kRewardedUnit, "FreeResources");
    Frames(2);
    EXPECT_EQ(What(), (Calls{"rewarded.displayFailed:display_failed"}));
    EXPECT_FALSE(network->IsRewardedAdReady(kRewardedUnit));
    EXPECT_FALSE(network->isShowing());
}

// The load starts inside the hidden callback, so the network must already have finished with the
// old show when it calls its handlers. Two rewards at the end prove that the second round ran
// completely.
TEST_F(AdvertisingTest, HiddenHandlerCanLoadAndShowTheNextAdvertisement) {
    Make();
    Initialise();
    // What a game does: reload on hidden, show again once loaded.
    network->rewarded.hidden.Subscribe(
        [this](const std::string& unit, const AdInfo&) { network->LoadRewardedAd(unit); });
    LoadRewarded();
    network->ShowRewardedAd(kRewardedUnit, "Revive");
    Player::Get().RunSeconds(5.1f);
    // The reload began when the first show was hidden, and these frames cover its 0.5 s delay.
    Frames(40);
    EXPECT_TRUE(network->IsRewardedAdReady(kRewardedUnit));
    network->ShowRewardedAd(kRewardedUnit, "Revive");
    Player::Get().RunSeconds(5.1f);
    int rewards = 0;
    for (const auto& w : What()) rewards += w == "rewarded.reward:rewardx1";
    EXPECT_EQ(rewards, 2);
}

// ---- Waiting for the close button -------------------------------------------------------

class AdvertisingCloseTest : public AdvertisingTest {
protected:
    // Every test of this class starts with a rewarded advertisement one frame old and an empty
    // list: the displayed and revenue callbacks have already come and been cleared.
    void SetUp() override {
        AdvertisingTest::SetUp();
        AdvertisingNetworkSettings s = Settings();
        s.closeMode = AdCloseMode::WaitForClose;
        Make(s);
        Initialise();
        LoadRewarded();
        seen.clear();
        network->ShowRewardedAd(kRewardedUnit, "Revive");
        Frame();
        seen.clear();
    }
};

TEST_F(AdvertisingCloseTest, FinishedAdvertisementPaysAndWaitsForItsCloseButton) {
    Player::Get().RunSeconds(5.1f);
    EXPECT_EQ(What(), (Calls{"rewarded.reward:rewardx1"}));
    // There is a view only while something is shown, so it is checked before it is read.
    ASSERT_TRUE(network->showView());
    EXPECT_TRUE(network->showView()->finished);
    // Three more seconds show that a finished advertisement in this mode does not go away by
    // itself.
    Player::Get().RunSeconds(3.0f);
    EXPECT_TRUE(network->isShowing());
    network->CloseAd();
    EXPECT_EQ(What(), (Calls{"rewarded.reward:rewardx1"})) << "closing reports in the frame, not at once";
    Frame();
    EXPECT_EQ(What(), (Calls{"rewarded.reward:rewardx1", "rewarded.hidden"}));
    EXPECT_FALSE(network->isShowing());
}

// The reward depends on reaching the full length. Closing after 2 of the 5 seconds loses it, and a
// click on the advertisement neither earns it nor ends the show.
TEST_F(AdvertisingCloseTest, ClosingBeforeTheEndForfeitsTheReward) {
    Player::Get().RunSeconds(2.0f);
    network->ClickAd();
    network->CloseAd();
    Frame();
    // Runs on to about 7 s, beyond the original end, so that a reward arriving late would be
    // noticed.
    Player::Get().RunSeconds(5.0f);
    EXPECT_EQ(What(), (Calls{"rewarded.clicked", "rewarded.hidden"}));
}

TEST_F(AdvertisingCloseTest, MouseOnTheCloseButtonClosesAndElsewhereClicks) {
    ScriptedInput script;
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Rect close = AdvertisingOverlay::CloseButtonRect(screen);
    // The mouse is in screen points (origin bottom-left), the button in draw-list points.
    Vector2 onClose = Screen::FlipY(close.center(), screen.y);
    // The middle of the screen lies outside the button, so this press counts as a click on the
    // advertisement and leaves it open.
    script.Next().Click({screen.x * 0.5f, screen.y * 0.5f});
    Frames(3);
    EXPECT_EQ(What(), (Calls{"rewarded.clicked"}));
    script.Next().Click(onClose);
    Frames(3);
    EXPECT_EQ(What(), (Calls{"rewarded.clicked", "rewarded.hidden"}));
}

// ---- Overlay ------------------------------------------------------------------------------

TEST(AdvertisingOverlayTest, CountdownTextCountsWholeSecondsUp) {
    struct Case {
        AdFormat format;
        float elapsed;
        bool finished;
        const char* text;
    };
    // The remaining time is rounded up: 2.5 s left reads 3, and 0.01 s left still reads 1, so the
    // text never promises 0 seconds while the show runs. Once finished, the countdown gives way to
    // a fixed text.
    const Case cases[] = {
        {AdFormat::Rewarded, 0.0f, false, "Reward in 5 s"},
        {AdFormat::Rewarded, 0.01f, false, "Reward in 5 s"},
        {AdFormat::Rewarded, 2.5f, false, "Reward in 3 s"},
        {AdFormat::Rewarded, 4.99f, false, "Reward in 1 s"},
        {AdFormat::Interstitial, 1.0f, false, "Ad ends in 4 s"},
        {AdFormat::Rewarded, 5.0f, true, "Ad over"},
    };
    for (const auto& c : cases) {
        AdvertisingShowView view{c.format, 5.0f, c.elapsed, c.finished};
        EXPECT_EQ(AdvertisingOverlay::CountdownText(view), c.text) << c.elapsed;
    }
}

TEST(AdvertisingOverlayTest, CoversTheScreenWithABarThatShrinksAndAButtonInTheCorner) {
    const Vector2 screen{540, 960};
    auto barWidth = [&](float elapsed) {
        DrawList list;
        // A show of 4 s, drawn without a font: the overlay must manage its panel and bar with a
        // null font.
        AdvertisingOverlay::Draw({AdFormat::Rewarded, 4.0f, elapsed, false}, list, screen, nullptr);
        EXPECT_FALSE(list.batches().empty());
        EXPECT_TRUE(list.batches().front().replace) << "the advertisement hides the game";
        // The bar's fill is drawn in its own colour along the bottom edge.
        float widest = 0;
        // Finds the bar by its colour, strong green with little blue, within 20 points of the
        // bottom, as y grows downwards here. The bar starts at the left edge, so its largest x is
        // its width; 0 means that nothing of it is left.
        for (const auto& v : list.vertices()) {
            if (v.color.g > 0.7f && v.color.b < 0.3f && v.position.y > screen.y - 20)
                widest = std::max(widest, v.position.x);
        }
        return widest;
    };
    EXPECT_FLOAT_EQ(barWidth(0.0f), screen.x);
    // One of four seconds is over, so three quarters remain: 540 * 0.75 = 405.
    EXPECT_FLOAT_EQ(barWidth(1.0f), screen.x * 0.75f);
    EXPECT_FLOAT_EQ(barWidth(4.0f), 0.0f);

    // The button must lie in the upper right quarter and entirely on the screen, so that it can
    // always be reached.
    Rect close = AdvertisingOverlay::CloseButtonRect(screen);
    EXPECT_GT(close.xMin(), screen.x * 0.5f);
    EXPECT_LT(close.yMax(), screen.y * 0.5f);
    EXPECT_LE(close.xMax(), screen.x);
    EXPECT_GE(close.yMin(), 0.0f);
}

TEST(AdvertisingOverlayTest, TextIsDrawnWithTheFontsAtlas) {
    auto font = Font::CreateBoxFont();
    DrawList list;
    AdvertisingOverlay::Draw({AdFormat::Rewarded, 5.0f, 0.0f, false}, list, {540, 960}, font.get());
    int textBatches = 0;
    for (const auto& b : list.batches()) textBatches += b.texture == font->atlasTexture() && b.indexCount > 0;
    // All the text has to share a single batch, not one for each string or letter.
    EXPECT_EQ(textBatches, 1);
}

TEST_F(AdvertisingTest, ShownAdvertisementCoversTheRenderedFrame) {
    ASSERT_TRUE(RenderSystem::Get().Initialize({200, 300, true, "test", false}));
    Make();
    Initialise();
    LoadRewarded();
    // The overlay's background, roughly 18, 20 and 28 out of 255. The comparison allows 2 per
    // channel for rounding on the way to the pixel, and this colour has to change together with
    // the one the overlay draws.
    const Color32 panel(Color{0.07f, 0.08f, 0.11f, 1.0f});
    auto isPanel = [&] {
        Color32 c = RenderSystem::Get().ReadPixel(20, 250);
        return std::abs(c.r - panel.r) <= 2 && std::abs(c.g - panel.g) <= 2 && std::abs(c.b - panel.b) <= 2;
    };
    // The game's own picture must not match the panel colour, or the checks after the show would
    // prove nothing.
    Frame();
    EXPECT_FALSE(isPanel());
    network->ShowRewardedAd(kRewardedUnit, "Revive");
    Frame();
    EXPECT_TRUE(isPanel());
    Player::Get().RunSeconds(5.2f);
    EXPECT_FALSE(isPanel());
    RenderSystem::Get().Shutdown();
}

// ---- Current SDK, settings and secrets --------------------------------------------------

TEST_F(AdvertisingTest, CurrentSdkIsTheLocalNetworkUnlessATestInstallsOne) {
    Advertising* local = &Advertising::Get();
    EXPECT_NE(dynamic_cast<AdvertisingLocalNetwork*>(local), nullptr);
    {
        // Constructing the fake installs it as the current SDK, and destroying it brings back the
        // same local network as before.
        FakeAdvertising fake;
        EXPECT_EQ(&Advertising::Get(), &fake);
    }
    EXPECT_EQ(&Advertising::Get(), local);
    FakeAdvertising left;  // a world reset forgets it
    // The fake is still alive here, so it is the reset and not its destructor that removes it.
    // Afterwards only the type of the current SDK is checked, not that it is the earlier object.
    World::Reset();
    EXPECT_NE(&Advertising::Get(), &left);
    EXPECT_NE(dynamic_cast<AdvertisingLocalNetwork*>(&Advertising::Get()), nullptr);
}

TEST_F(AdvertisingTest, SettingsComeFromConfig) {
    Config::Set("ads.local.fillRate", "0.25");
    Config::Set("ads.local.showLength", "2.5");
    Config::Set("ads.local.loadFailure", "network_error");
    Config::Set("ads.local.grantReward", "false");
    Config::Set("ads.local.closeMode", "closes_itself");
    AdvertisingNetworkSettings s = AdvertisingNetworkSettings::FromConfig();
    EXPECT_EQ(s.closeMode, AdCloseMode::ClosesItself);
    EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.showLength, 2.5f);
    EXPECT_EQ(s.loadFailure, AdErrorCode::NetworkError);
    EXPECT_FALSE(s.grantReward);

    // A rate above 1 is clamped to 1, while an unknown failure name falls back to NoFill with a
    // warning that names the setting.
    Config::Set("ads.local.fillRate", "7");
    Config::Set("ads.local.loadFailure", "rm -rf");
    // The settings are a copy taken when read, so changed values only count after another
    // FromConfig.
    s = AdvertisingNetworkSettings::FromConfig();
    EXPECT_FLOAT_EQ(s.fillRate, 1.0f);
    EXPECT_EQ(s.loadFailure, AdErrorCode::NoFill);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ads.local.loadFailure"));
    // The configuration is global, and values left in it would reach later tests.
    Config::Clear();
}

TEST_F(AdvertisingTest, KeyAndUnitIdsNeverReachTheLog) {
    AdvertisingNetworkSettings s = Settings();
    // Half the loads are expected to fail, so the rounds below can take the log through filled,
    // unfilled and refused paths.
    s.fillRate = 0.5f;
    Make(s);
    Initialise();
    network->SetHasUserConsent(true);
    network->ShowRewardedAd(kRewardedUnit, "Revive");  // not loaded: a warning
    network->ShowInterstitial(kInterstitialUnit, "Cheats");
    for (int i = 0; i < 6; ++i) {
        LoadRewarded();
        network->ShowRewardedAd(kRewardedUnit, "Revive");
        Player::Get().RunSeconds(5.2f);
    }
    network->ShowMediationDebugger();
    Frames(2);

    // These lines must be in the log first; without them, finding no key or unit in it would prove
    // little.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not loaded"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "mediation debugger"));
    EXPECT_TRUE(log.Contains("user consent yes"));
    for (const auto& entry : log.entries()) {
        for (const std::string& secret : {kKey, kRewardedUnit, kInterstitialUnit})
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    }
}

// ---- The recording fake ----------------------------------------------------------------

TEST_F(AdvertisingTest, FakeRecordsCallsAndFiresCallbacksAtOnce) {
    FakeAdvertising fake;
    std::vector<std::string> got;
    fake.rewarded.loaded.Subscribe(
        [&](const std::string& u, const AdInfo&) { got.push_back("loaded " + u); });
    fake.rewarded.rewardReceived.Subscribe(
        [&](const std::string& u, const AdReward&, const AdInfo&) { got.push_back("reward " + u); });

    // The game's side goes through the interface while the test answers through the fake, the way
    // a test of game code would use the two.
    Advertising& sdk = Advertising::Get();
    sdk.SetSdkKey(kKey);
    sdk.Initialize();
    sdk.SetHasUserConsent(true);
    sdk.LoadRewardedAd("u1");
    // The fake never answers by itself: a load is only recorded, and the unit becomes ready when
    // the test fires Loaded.
    EXPECT_FALSE(sdk.IsRewardedAdReady("u1"));
    fake.Fire(AdFormat::Rewarded, AdCallback::Loaded, "u1");
    EXPECT_TRUE(sdk.IsRewardedAdReady("u1"));
    sdk.ShowRewardedAd("u1", "Revive");
    fake.Fire(AdFormat::Rewarded, AdCallback::Displayed, "u1");
    fake.Fire(AdFormat::Rewarded, AdCallback::RewardReceived, "u1");

    // Compared before the last readiness query below, so the list holds two of those calls and the
    // count at the end gives three. SetSdkKey is recorded without the key's value.
    EXPECT_EQ(fake.calls(),
              (Calls{"SetSdkKey", "Initialize", "SetHasUserConsent(true)", "LoadRewardedAd(u1)",
                     "IsRewardedAdReady(u1)", "IsRewardedAdReady(u1)", "ShowRewardedAd(u1, Revive)"}));
    EXPECT_EQ(fake.sdkKey(), kKey);
    EXPECT_EQ(fake.userConsent(), true);
    // Never set, which the fake keeps apart from being set to false.
    EXPECT_FALSE(fake.doNotSell().has_value());
    EXPECT_FALSE(sdk.IsRewardedAdReady("u1")) << "a displayed advertisement is used up";
    EXPECT_EQ(got, (Calls{"loaded u1", "reward u1"}));
    EXPECT_EQ(fake.Count("IsRewardedAdReady"), 3);
}

}  // namespace
}  // namespace engine
