/*
 * Drives the local attribution service through its public calls, then reads back what it left
 * behind: a report file with one JSON object per line, and the log captured by the test world. The
 * fixture points the shared data folder at a temporary one, so services under test have to do
 * their work between SetUp and TearDown. An advertising id is looked up on another thread but
 * handed over while frames run, so tests that wait for one step frames and sleep in turn. The last
 * test installs a fake and checks the calls it records instead.
 */
#include "engine/services/Attribution.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/MainThreadDispatcher.h"
#include "engine/services/AttributionLocalService.h"
#include "tests/support/FakeAttribution.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::FakeAttribution;

// Searched for as plain text in the log and the files further down, so it has to be a string that
// would not turn up there by chance.
const std::string kAppToken = "k7pmq3vxtr5h";
const AttributionSecret kSecret{834509218734, {1429087345, 2019384756, 1873650912, 1122334455}};

// Each test writes into a data folder of its own.
class AttributionTest : public testing_support::TestWorld {
protected:
    // Leftover callbacks run before the folder is switched, so whatever they write through
    // DataFolder cannot land in this test's files.
    void SetUp() override {
        TestWorld::SetUp();
        MainThreadDispatcher::RunPending();  // leftovers of other tests
        DataFolder::Set(folder);
    }
    // The folder setting outlives the fixture while temp does not, so it must stop naming temp's
    // path here.
    void TearDown() override {
        DataFolder::Set(testing_support::ProcessDataFolder());
        TestWorld::TearDown();
    }

    // Builds a fresh copy on each call, so a test can blank one field without touching the next
    // caller's config.
    static AttributionConfig Config() {
        AttributionConfig c;
        c.appToken = kAppToken;
        c.environment = AttributionEnvironment::Sandbox;
        c.secret = kSecret;
        return c;
    }

    // Reads the file anew on each call, mostly while the service is still alive, so a report has
    // to be on disk by the time its Track call returns.
    std::string FileText() const { return temp.Read(AttributionLocalService::kFileName); }

    // Empty text gives an empty vector, which is how tests state that nothing was reported.
    std::vector<Json> Lines() const {
        std::vector<Json> lines;
        std::istringstream text(FileText());
        for (std::string line; std::getline(text, line);) lines.push_back(Json::parse(line));
        return lines;
    }

    // A line without a kind adds an empty string instead of being skipped, so it shows up as a
    // mismatch in the comparison.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& line : Lines()) kinds.push_back(line.value("kind", ""));
        return kinds;
    }

    // Steps frames until done or about two seconds of wall time have passed.
    static bool FramesUntil(const std::function<bool()>& done) {
        // 400 rounds of 5 ms make the two seconds. The condition is tested before each frame, so
        // one that already holds runs no frame.
        for (int i = 0; i < 400 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more because the loop ends on its count without testing what the 400th frame
        // did.
        return done();
    }

    // Must stay declared before folder: members are initialised in declaration order, and folder
    // takes its value from temp.
    testing_support::TempFolder temp{"attribution-test"};
    const fs::path folder = temp.path();
};

using Strings = std::vector<std::string>;

TEST_F(AttributionTest, EveryReportIsOneLineInOrderWithParametersInTheOrderAdded) {
    AttributionLocalService sdk;
    sdk.Start(Config());
    AttributionEvent win("o4nsc7");
    win.AddCallbackParameter("total_knifes", "3")
        .AddCallbackParameter("hard_balance", "-5")
        .AddCallbackParameter("result", "win")
        .AddCallbackParameter("Coin", "10")
        .AddCallbackParameter("Coin", "4")  // the same key twice: both kept
        .AddCallbackParameter("add_info", std::nullopt);
    sdk.TrackEvent(win);
    sdk.TrackEvent(AttributionEvent("m3vqk9"));
    AttributionAdRevenue revenue(AttributionAdRevenue::kSourceAdvertisingMediation);
    revenue.SetRevenue(0.012, "USD");
    revenue.network = "Local";
    revenue.adUnit = "unit";
    revenue.placement = "Revive";
    revenue.AddCallbackParameter("ad_views", "2").AddCallbackParameter("counter", "1");
    sdk.TrackAdRevenue(revenue);

    auto lines = Lines();
    // An assert, since the indexing below needs four lines to exist.
    ASSERT_EQ(Kinds(), (Strings{"start", "event", "event", "ad_revenue"}));
    EXPECT_EQ(lines[0]["environment"], "sandbox");
    EXPECT_EQ(lines[1]["token"], "o4nsc7");
    // Parameters are an array of pairs; a JSON object could hold neither the second "Coin" nor the
    // order of adding.
    EXPECT_EQ(lines[1]["parameters"],
              Json::parse(R"([["total_knifes","3"],["hard_balance","-5"],["result","win"],)"
                          R"(["Coin","10"],["Coin","4"],["add_info",null]])"));
    EXPECT_EQ(lines[2]["token"], "m3vqk9");
    EXPECT_EQ(lines[2]["parameters"], Json::array());
    EXPECT_EQ(lines[3]["source"], AttributionAdRevenue::kSourceAdvertisingMediation);
    EXPECT_DOUBLE_EQ(lines[3]["revenue"].get<double>(), 0.012);
    EXPECT_EQ(lines[3]["currency"], "USD");
    EXPECT_EQ(lines[3]["network"], "Local");
    EXPECT_EQ(lines[3]["ad_unit"], "unit");
    EXPECT_EQ(lines[3]["placement"], "Revive");
    EXPECT_EQ(lines[3]["parameters"], Json::parse(R"([["ad_views","2"],["counter","1"]])"));
    // The time differs from run to run, so just its presence is checked.
    for (const auto& line : lines) EXPECT_TRUE(line.contains("time"));
}

TEST_F(AttributionTest, LinesAppendAcrossRunsOfTheGame) {
    {
        AttributionLocalService first;
        first.Start(Config());
        first.TrackEvent(AttributionEvent("aaaaaa"));
    }
    AttributionLocalService second;
    second.Start(Config());
    second.TrackEvent(AttributionEvent("bbbbbb"));
    auto lines = Lines();
    // Each run adds its own start line and one event, which puts the two tokens at indexes 1 and
    // 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["token"], "aaaaaa");
    EXPECT_EQ(lines[3]["token"], "bbbbbb");
}

TEST_F(AttributionTest, NothingIsReportedBeforeAStartWithAToken) {
    AttributionLocalService sdk;
    sdk.TrackEvent(AttributionEvent("m3vqk9"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "before the SDK started"));
    AttributionConfig noToken = Config();
    noToken.appToken.clear();
    // A refused start must leave the service unstarted, so that the valid Start further down still
    // works.
    sdk.Start(noToken);
    EXPECT_FALSE(sdk.IsStarted());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no app token"));
    sdk.TrackAdRevenue(AttributionAdRevenue("x"));
    sdk.OnPause();
    EXPECT_TRUE(Lines().empty());

    sdk.Start(Config());
    sdk.Start(Config());  // once only
    EXPECT_EQ(Kinds(), (Strings{"start"}));
}

TEST_F(AttributionTest, PauseResumeAndForgetMe) {
    AttributionLocalService sdk;
    sdk.Start(Config());
    sdk.OnPause();
    sdk.OnPause();  // no change, no line
    EXPECT_TRUE(sdk.isPaused());
    sdk.TrackEvent(AttributionEvent("p9cme2"));  // reported while in the background too
    sdk.OnResume();
    // Writes one last line. The event, revenue, pause and second ForgetMe that follow must add
    // nothing, which the list of five kinds at the end confirms.
    sdk.ForgetMe();
    sdk.TrackEvent(AttributionEvent("m3vqk9"));
    sdk.TrackAdRevenue(AttributionAdRevenue("x"));
    sdk.OnPause();
    sdk.ForgetMe();
    EXPECT_TRUE(sdk.isForgotten());
    EXPECT_EQ(Kinds(), (Strings{"start", "pause", "event", "resume", "forget_me"}));
}

TEST_F(AttributionTest, AdvertisingIdArrivesLaterOnTheMainThread) {
    AttributionLocalService sdk;
    sdk.Start(Config());
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> ids;
    std::thread::id answeredOn;
    // Answers are collected in a vector, not a single string, so a second answer to one request
    // would be noticed.
    sdk.GetAdvertisingId([&](const std::string& id) {
        ids.push_back(id);
        answeredOn = std::this_thread::get_id();
    });
    EXPECT_TRUE(ids.empty()) << "not inside the call";
    // The lookup thread answers after 50 ms; the answer waits for a frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // No frame has run since the request, so an answer here could only have come straight from the
    // other thread.
    EXPECT_TRUE(ids.empty()) << "not on the lookup thread";
    ASSERT_TRUE(FramesUntil([&] { return !ids.empty(); }));
    EXPECT_EQ(answeredOn, mainThread);
    ASSERT_EQ(ids.size(), 1u);
    // 32 hex digits and 4 hyphens. Groups of 8 and 4 digits with a hyphen after each take indexes
    // 0 to 13, so index 14 is the version digit.
    EXPECT_EQ(ids[0].size(), 36u);
    EXPECT_EQ(ids[0][14], '4') << "a version 4 id";

    // The device keeps its id: a later run reports the same one.
    AttributionLocalService later;
    std::string again;
    // Asked before Start: the lookup does not depend on the service having been started.
    later.GetAdvertisingId([&](const std::string& id) { again = id; });
    ASSERT_TRUE(FramesUntil([&] { return !again.empty(); }));
    EXPECT_EQ(again, ids[0]);
    later.Start(Config());
    EXPECT_EQ(later.GetDeviceId(), sdk.GetDeviceId());
}

TEST_F(AttributionTest, DeviceIdIsKnownAfterStartAndStable) {
    AttributionLocalSettings settings;
    settings.advertisingId = "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9";
    AttributionLocalService sdk(settings);
    // Before Start the device id is an empty string, not an error.
    EXPECT_EQ(sdk.GetDeviceId(), "");
    sdk.Start(Config());
    std::string id = sdk.GetDeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(sdk.GetDeviceId(), id);
    EXPECT_NE(id, settings.advertisingId);
}

TEST_F(AttributionTest, LimitedAdTrackingNeverAnswers) {
    AttributionLocalSettings settings;
    settings.advertisingIdAvailable = false;
    AttributionLocalService sdk(settings);
    bool answered = false;
    sdk.GetAdvertisingId([&](const std::string&) { answered = true; });
    // An answer that never comes can only be shown by waiting: 60 rounds of 5 ms give at least 300
    // ms, well past the 50 ms lookup.
    for (int i = 0; i < 60 && !answered; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(answered);
}

TEST_F(AttributionTest, AnswerForAServiceThatIsGoneIsDropped) {
    // Declared outside the block so that a late answer would still have a live variable to set.
    bool answered = false;
    {
        AttributionLocalService sdk;
        sdk.GetAdvertisingId([&](const std::string&) { answered = true; });
    }  // waits for the lookup, whose answer is now posted
    // Runs the posted answer's turn on the main thread; it has to notice that its service is gone.
    Frames(3);
    EXPECT_FALSE(answered);
}

TEST_F(AttributionTest, TokenAndSecretNeverReachTheLogOrTheFile) {
    {
        AttributionLocalService sdk;
        AttributionConfig other = Config();
        other.secret = {};
        // Goes through the refusals as well as the normal reports, because warnings and errors are
        // the messages most likely to quote a config or a token.
        sdk.TrackEvent(AttributionEvent("m3vqk9"));
        sdk.Start(Config());
        sdk.Start(other);  // refused: started already
        AttributionEvent e("s6bxo4");
        e.AddCallbackParameter("counter", "1");
        sdk.TrackEvent(e);
        sdk.TrackEvent(AttributionEvent(""));
        sdk.TrackAdRevenue(AttributionAdRevenue(AttributionAdRevenue::kSourceAdvertisingMediation));
        sdk.OnPause();
        sdk.OnResume();
        sdk.ForgetMe();
        std::string id;
        sdk.GetAdvertisingId([&](const std::string& got) { id = got; });
        // The result is ignored: the wait just lets the lookup add whatever it logs before the
        // text is searched.
        FramesUntil([&] { return !id.empty(); });
    }
    AttributionLocalService unsignedSdk;
    AttributionConfig noSecret = Config();
    noSecret.secret = {};
    unsignedSdk.Start(noSecret);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no app secret"));

    // The token and the five numbers of the secret, in the decimal form in which a log message or
    // JSON would print them.
    std::vector<std::string> secrets{kAppToken, std::to_string(kSecret.id)};
    for (auto part : kSecret.info) secrets.push_back(std::to_string(part));
    std::string file = FileText();
    // With an empty file the searches below would pass without proving anything.
    ASSERT_FALSE(file.empty());
    for (const auto& secret : secrets) {
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
        for (const auto& entry : log.entries())
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    }
    // Covers the other files the service may leave directly in the folder, not just the report
    // file.
    for (const auto& other : fs::directory_iterator(folder)) {
        const std::string text = temp.Read(other.path().filename());
        for (const auto& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << other.path();
    }
}

TEST_F(AttributionTest, UnwritableFileIsReportedOnce) {
    // A plain file stands where a parent folder is needed, so "data" cannot be created beneath it,
    // whatever the user's permissions.
    temp.Write("not-a-folder", "x");
    DataFolder::Set(folder / "not-a-folder" / "data");
    AttributionLocalSettings settings;
    settings.advertisingId = "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9";
    AttributionLocalService sdk(settings);
    sdk.Start(Config());
    sdk.TrackEvent(AttributionEvent("m3vqk9"));
    sdk.TrackEvent(AttributionEvent("p9cme2"));
    size_t cannotWrite = 0;
    // Each comparison adds 0 or 1. The start and two events make three failed writes, but one
    // message is allowed.
    for (const auto& entry : log.entries())
        cannotWrite += entry.message.find("cannot write") != std::string::npos;
    EXPECT_EQ(cannotWrite, 1u);
    EXPECT_TRUE(sdk.IsStarted()) << "the game plays on";
}

TEST(AttributionSecretTest, ParsesFiveIntegers) {
    // Spaces around the commas and a negative number are accepted.
    auto secret = AttributionSecret::Parse("7, 1842,-3307,5566 ,901");
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->id, 7);
    EXPECT_EQ(secret->info, (std::array<int64_t, 4>{1842, -3307, 5566, 901}));
    // In turn: empty, too few, too many, not a number, a trailing comma, and a first value of 20
    // digits, which does not fit in 64 bits.
    for (const char* bad :
         {"", "1,2,3,4", "1,2,3,4,5,6", "1,2,x,4,5", "1,2,3,4,5,", "99999999999999999999,1,2,3,4"})
        EXPECT_FALSE(AttributionSecret::Parse(bad)) << bad;
}

TEST_F(AttributionTest, CurrentSdkIsTheLocalServiceUnlessATestInstallsOne) {
    // The pointer form of dynamic_cast gives null for another type instead of throwing, so a wrong
    // default fails the check cleanly.
    EXPECT_NE(dynamic_cast<AttributionLocalService*>(&Attribution::Get()), nullptr);
    // Constructing the fake is enough to install it, so Get() must be called after this line to
    // return it.
    FakeAttribution fake;
    Attribution& sdk = Attribution::Get();
    ASSERT_EQ(&sdk, &fake);
    sdk.Start(Config());
    AttributionEvent e("g5yth3");
    e.AddCallbackParameter("Coin", "5");
    sdk.TrackEvent(e);
    sdk.OnPause();
    std::string id;
    sdk.GetAdvertisingId([&](const std::string& got) { id = got; });
    // The fake holds the request until DeliverAdvertisingId, so the test picks the moment of the
    // answer and needs no frames or sleeping.
    EXPECT_EQ(fake.pendingAdvertisingIdRequests(), 1u);
    fake.DeliverAdvertisingId("ad-id");
    EXPECT_EQ(id, "ad-id");
    EXPECT_EQ(fake.calls(), (Strings{"Start", "TrackEvent(g5yth3)", "OnPause", "GetAdvertisingId"}));
    ASSERT_EQ(fake.EventsWithToken("g5yth3").size(), 1u);
    EXPECT_EQ(fake.events()[0].callbackParameters, (std::vector<AttributionParameter>{{"Coin", "5"}}));
    EXPECT_EQ(fake.config()->appToken, kAppToken);
    EXPECT_TRUE(Lines().empty()) << "the fake writes nothing";
}

}  // namespace
}  // namespace engine
