/*
 * Drives the cloud save client over real HTTP against a local test server and checks its replies,
 * the forms it sent, the stored id and the log. The client sends one request at a time and queues
 * the rest, building a queued form when its turn comes, so an id learned from one reply appears in
 * the next form. A reply that raises an identity question holds the queue until the question is
 * resolved. Replies arrive while frames are stepped, so tests pump frames until a reply settles.
 * Configuration has to be in place before the client is first used.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/Settings.h"
#include "engine/services/WebRequest.h"
#include "game/save/AbstractResolvableException.h"
#include "game/save/CloudSaveService.h"
#include "tests/support/CloudSaveTestServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace std::chrono_literals;
using testing_support::CloudSaveAccount;
using testing_support::CloudSaveForm;
using testing_support::CloudSaveScript;
using Reply = CloudSaveService::Reply;

// The two ids end in different groups of four characters because the log shows just those endings,
// as ***aaaa and ***bbbb.
constexpr const char* kDeviceId = "device-id-0000-aaaa";
constexpr const char* kAccountId = "account-id-0000-bbbb";

// The real client against the local test server, with the settings store in a fresh folder
// and short time-outs.
class CloudSaveTest : public testing_support::TestWorld {
protected:
    // The data folder is switched before the settings are reopened, so the store opens in the
    // temporary folder and a test starts without a stored id. The configuration is cleared before
    // the server's address and the short time-outs are set, so no earlier value remains.
    void SetUp() override {
        TestWorld::SetUp();
        engine::DataFolder::Set(folder);
        engine::Settings::Reopen();
        engine::Config::Clear();
        engine::Config::Set(CloudSaveService::URL_SETTING, server.baseUrl());
        engine::Config::Set(CloudSaveService::CONNECT_TIMEOUT_SETTING, "1");
        engine::Config::Set(CloudSaveService::TIMEOUT_SETTING, "2");
    }
    // The client is destroyed before the outstanding requests are cancelled and before the
    // settings it uses are reopened. The data folder is process-wide state, so it is pointed away
    // from the temporary folder before that folder's owner is destroyed.
    void TearDown() override {
        client.reset();
        engine::WebRequest::CancelAll();
        engine::Config::Clear();
        engine::Settings::Reopen();
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
        TestWorld::TearDown();
    }

    // Creation waits for the first call so that a test can still change the address or a time-out.
    // A change made after that call is not what these tests rely on.
    CloudSaveService& Client() {
        if (!client) client = std::make_unique<CloudSaveService>();
        return *client;
    }

    // Steps frames (which deliver replies) until `done` holds or 5 real seconds passed.
    static bool PumpUntil(const std::function<bool()>& done) {
        // The steady clock keeps the limit independent of changes to the system time. The
        // condition is tested before the first frame, so something already settled costs no frame,
        // and the short sleep gives the network and server time to work.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // True means that the reply is no longer pending, not that it succeeded; callers still have to
    // tell resolved from rejected.
    static bool Settle(const Reply& reply) {
        return PumpUntil([&] { return !reply.IsPending(); });
    }
    // Frames for a stretch of real time, so that anything sent would have arrived.
    static void PumpFor(std::chrono::milliseconds time) {
        // This is used to show that nothing more was sent. Such a check needs real time, since an
        // immediate look at the server could miss a request still on its way.
        auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            Frame();
            std::this_thread::sleep_for(1ms);
        }
    }
    // An index past the end gives an empty form, so a request that was not sent shows up as a
    // failed comparison instead of an access out of range.
    CloudSaveForm FormAt(size_t index) const {
        auto forms = server.forms();
        return index < forms.size() ? forms[index] : CloudSaveForm{};
    }
    // The client's own failure lines are looked up here too, for they are logged at Info level,
    // not at Error level.
    bool LogHas(const std::string& line) const { return log.Contains(engine::LogLevel::Info, line); }

    testing_support::CloudSaveTestServer server;
    std::unique_ptr<CloudSaveService> client;
    // This must stay above `folder`, which is initialized from it; members are initialized in the
    // order of declaration.
    testing_support::TempFolder temp{"cloud-save-test"};
    const std::filesystem::path folder = temp.path();
};

// ---- Replies ------------------------------------------------------------------------------

enum class Outcome { Resolved, RejectedEmpty, RejectedMessage, OldSaveFound, PrimaryIdResolve };

struct StatusCase {
    const char* name;
    // An empty text stands for a device that has no id yet.
    const char* storedId;
    CloudSaveScript script;
    Outcome outcome;
    const char* errorMessage;  // RejectedMessage
    const char* idAfter;       // the stored primary id afterwards
    const char* logLine;       // "" for none
    bool held;                 // the queued save waits for Resolve()
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class CloudSaveStatusTest : public CloudSaveTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CloudSaveStatusTest, SettlesTheLoadKeepsTheIdAndGoesOnOrHoldsTheQueue) {
    const StatusCase& c = GetParam();
    // Testing the first character skips the call for an empty id, so the new-device cases run with
    // nothing stored.
    if (*c.storedId) Client().SetPrimaryId(c.storedId);
    server.Script("load", c.script);
    // The load goes first and takes the single request slot, which leaves the save as the one
    // queued entry. Both calls happen before any frame is stepped, so no reply can arrive between
    // them.
    Reply load = Client().DownloadFromCloud();
    Reply save = Client().SaveInCloud("{\"queued\":true}");
    EXPECT_EQ(Client().QueuedCount(), 1u);

    ASSERT_TRUE(Settle(load));
    switch (c.outcome) {
        case Outcome::Resolved:
            ASSERT_TRUE(load.IsResolved());
            EXPECT_EQ(load.value().Status(), static_cast<CloudSaveStatus>(*c.script.status));
            break;
        // A status outside the table rejects with an error that carries nothing, unlike a server
        // error, which carries a message.
        case Outcome::RejectedEmpty:
            ASSERT_TRUE(load.IsRejected());
            EXPECT_TRUE(load.error().empty());
            break;
        case Outcome::RejectedMessage:
            ASSERT_TRUE(load.IsRejected());
            EXPECT_EQ(load.error().message(), c.errorMessage);
            break;
        case Outcome::OldSaveFound:
            // The ASSERT guards the next line, where the result of As is dereferenced.
            ASSERT_TRUE(load.error().Is<OldSaveFoundException>());
            EXPECT_EQ(load.error().As<OldSaveFoundException>()->CloudResponseData.Id(), *c.script.id);
            break;
        case Outcome::PrimaryIdResolve:
            ASSERT_TRUE(load.error().Is<PrimaryIdResolveException>());
            EXPECT_EQ(load.error().As<PrimaryIdResolveException>()->CloudResponseData.Id(), *c.script.id);
            break;
    }
    // The stored id is read before a held question is answered. A new device has already taken the
    // account's id at this point, while a device with a different id still has its own.
    EXPECT_EQ(engine::Settings::GetString("PrimaryKey"), c.idAfter);
    if (*c.logLine) {
        EXPECT_TRUE(LogHas(c.logLine)) << c.logLine;
    }

    // In the held cases the slot is free and yet the save stays queued. Fifty milliseconds of
    // frames confirm that it does not leave on its own, and Resolve() then lets it go.
    if (c.held) {
        EXPECT_FALSE(Client().IsRequestInFlight());
        EXPECT_EQ(Client().QueuedCount(), 1u);
        PumpFor(50ms);
        EXPECT_EQ(server.formCount(), 1u) << "the save waits for the identity question";
        load.error().As<AbstractResolvableException>()->Resolve();
    }
    ASSERT_TRUE(Settle(save));
    EXPECT_TRUE(save.IsResolved());
    // Index 0 is the load, so the released or following save must be index 1.
    EXPECT_EQ(FormAt(1).endpoint, "save");
    EXPECT_EQ(FormAt(1).Value("id"), c.idAfter) << "the queued form is built when it is sent";
}

CloudSaveScript Scripted(int status, const char* id, const char* message = "") {
    return {.status = status, .id = id, .message = message};
}

// The same reply can mean different things. Status 1 with the account's id is an old save if
// nothing is stored, and an id conflict if the device's id is stored. Without an id it is an
// error, and the stored id stays as it was, even if that is empty. The ids sent along with
// statuses 7 and -1 are not taken over. A reply without a status must not be read as 0, which
// would register the device under the id it carries.
INSTANTIATE_TEST_SUITE_P(
    EveryStatus, CloudSaveStatusTest,
    ::testing::Values(
        StatusCase{"RegisteredTakesTheNewId", "", Scripted(0, kAccountId, "welcome"), Outcome::Resolved, "",
                   kAccountId, "[CloudSaveService] registered: welcome", false},
        StatusCase{"RegisteredWithoutIdKeepsTheStoredId", kDeviceId, Scripted(0, "", "welcome"),
                   Outcome::Resolved, "", kDeviceId, "[CloudSaveService] registered: welcome", false},
        StatusCase{"LoadedWithTheDeviceId", kDeviceId, Scripted(1, kDeviceId, "hello"), Outcome::Resolved, "",
                   kDeviceId, "[CloudSaveService] loaded: hello", false},
        StatusCase{"LoadedWithoutIdIsAnError", kDeviceId, Scripted(1, ""), Outcome::RejectedMessage,
                   "load error: the reply has no id", kDeviceId, "[CloudSaveService] load error. Null id",
                   false},
        StatusCase{"LoadedWithoutIdNeverStoresAnEmptyId", "", Scripted(1, ""), Outcome::RejectedMessage,
                   "load error: the reply has no id", "", "[CloudSaveService] load error. Null id", false},
        StatusCase{"LoadedOnANewDeviceFindsAnOldSave", "", Scripted(1, kAccountId), Outcome::OldSaveFound, "",
                   kAccountId, "[CloudSaveService] found old save.", true},
        StatusCase{"LoadedWithAnotherIdNeedsResolving", kDeviceId, Scripted(1, kAccountId),
                   Outcome::PrimaryIdResolve, "", kDeviceId,
                   "[CloudSaveService] need resolve id. CurrentId=***aaaa, newId=***bbbb", true},
        StatusCase{"Saved", kDeviceId, Scripted(2, kDeviceId, "kept"), Outcome::Resolved, "", kDeviceId,
                   "[CloudSaveService] saved: kept", false},
        StatusCase{"UnknowUser", kDeviceId, Scripted(3, ""), Outcome::Resolved, "", kDeviceId, "", false},
        StatusCase{"Resolved", kDeviceId, Scripted(4, kDeviceId, "merged"), Outcome::Resolved, "", kDeviceId,
                   "[CloudSaveService] saved: merged", false},
        StatusCase{"ErrorCarriesTheServerMessage", kDeviceId, Scripted(5, "", "disk full"),
                   Outcome::RejectedMessage, "disk full", kDeviceId, "[CloudSaveService] error: disk full",
                   false},
        StatusCase{"StatusOutsideTheTable", kDeviceId, Scripted(7, kAccountId), Outcome::RejectedEmpty, "",
                   kDeviceId, "", false},
        StatusCase{"StatusNone", kDeviceId, Scripted(-1, kAccountId), Outcome::RejectedEmpty, "", kDeviceId,
                   "", false},
        StatusCase{"NoStatusIsAnErrorNotARegistration", kDeviceId,
                   CloudSaveScript{.status = 0, .id = kAccountId, .omitStatus = true},
                   Outcome::RejectedMessage, "Unknown", kDeviceId, "[CloudSaveService] error: Unknown",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSaveTest, ResolvingTheOldSaveQuestionTwiceGoesOnOnce) {
    int continued = 0;
    // The response is left empty because the test counts how often the continuation runs and reads
    // nothing else.
    OldSaveFoundException question(CloudSaveResponseData{}, [&] { ++continued; });
    question.Resolve();
    question.Resolve();
    EXPECT_EQ(continued, 1);
}

TEST_F(CloudSaveTest, AQuestionResolvedAfterItsClientIsGoneDoesNothing) {
    server.Script("load", Scripted(1, kAccountId));
    Reply load = Client().DownloadFromCloud();
    ASSERT_TRUE(Settle(load));
    // The error is kept in a local variable so that the question can still be answered after the
    // client is gone.
    engine::Error question = load.error();
    ASSERT_TRUE(question.Is<OldSaveFoundException>());
    client.reset();
    question.As<OldSaveFoundException>()->Resolve();  // must not touch the destroyed client
    SUCCEED();
}

// ---- The queue ----------------------------------------------------------------------------

TEST_F(CloudSaveTest, ThreeSavesBehindASlowLoadGoOutOneByOneInOrderWithTheRegisteredId) {
    // The load is held back for 300 ms, and the check below comes after about 100 ms, so it looks
    // at the queue while the load is still under way.
    server.Script("load", {.status = 0, .id = kAccountId, .delay = 300ms});
    Reply load = Client().Init("login-1", "idfa-1");
    std::vector<Reply> saves = {Client().SaveInCloud("s1"), Client().SaveInCloud("s2"),
                                Client().SaveInCloud("s3")};
    PumpFor(100ms);
    EXPECT_EQ(server.formCount(), 1u) << "one request at a time";
    EXPECT_EQ(Client().QueuedCount(), 3u);

    ASSERT_TRUE(Settle(load));
    for (auto& save : saves) ASSERT_TRUE(Settle(save));
    ASSERT_EQ(server.formCount(), 4u);
    EXPECT_EQ(FormAt(0).endpoint, "load");
    // Form 0 is the load, so the saves start at 1 and the index matches the number in their state.
    // They were queued before an id existed, yet they carry the one that the load brought.
    for (size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(FormAt(i).endpoint, "save");
        EXPECT_EQ(FormAt(i).Value("state"), "s" + std::to_string(i));
        EXPECT_EQ(FormAt(i).Value("id"), kAccountId);
    }
    EXPECT_FALSE(Client().IsRequestInFlight());
}

struct FailureCase {
    const char* name;
    CloudSaveScript script;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class CloudSaveFailureTest : public CloudSaveTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CloudSaveFailureTest, IsAnUnknownErrorAndTheNextRequestGoesOutAtOnce) {
    // A limit of 0.3 seconds lets the TimeOut case, whose reply is delayed by 2 seconds, end soon.
    // It has to be set before the first use of Client().
    engine::Config::Set(CloudSaveService::TIMEOUT_SETTING, "0.3");
    Client().SetPrimaryId(kDeviceId);
    // A script serves one request. The account lets the unscripted second save succeed by the
    // server's normal handling.
    server.AddAccount({.id = kDeviceId});
    server.Script("save", GetParam().script);
    Reply failing = Client().SaveInCloud("first");
    Reply next = Client().SaveInCloud("second");
    bool nextWasSent = false;
    // The handler runs while the failure is being delivered and records the client's state at that
    // moment. A request in flight with an empty queue means that the second save was already sent;
    // checking after Settle would not prove that.
    failing.Catch([&](const engine::Error&) {
        nextWasSent = Client().IsRequestInFlight() && Client().QueuedCount() == 0;
    });

    ASSERT_TRUE(Settle(failing));
    ASSERT_TRUE(failing.IsRejected());
    EXPECT_EQ(failing.error().message(), "Unknown");
    EXPECT_TRUE(LogHas("[CloudSaveService] error: Unknown"));
    EXPECT_TRUE(nextWasSent) << "the queue goes on in the same moment, not a frame later";
    ASSERT_TRUE(Settle(next));
    ASSERT_TRUE(next.IsResolved());
    EXPECT_EQ(next.value().Status(), CloudSaveStatus::Saved);

    // With nothing queued, a failure leaves nothing in flight.
    server.Script("save", GetParam().script);
    // With no successor, the failure has to free the slot by itself. The fourth save then shows
    // that the slot can be used again, since it is in flight as soon as the call returns.
    Reply alone = Client().SaveInCloud("third");
    ASSERT_TRUE(Settle(alone));
    EXPECT_FALSE(Client().IsRequestInFlight());
    Reply after = Client().SaveInCloud("fourth");
    EXPECT_TRUE(Client().IsRequestInFlight());
    ASSERT_TRUE(Settle(after));
    EXPECT_TRUE(after.IsResolved());
}

// The cases cover the HTTP code, the body's syntax, the types of its fields and the connection
// itself. A 404 fails even with a body that would otherwise mean saved, and a member of the wrong
// type, such as status as text or id as a number, fails the reply instead of being converted. The
// caller sees the same "Unknown" in each case.
INSTANTIATE_TEST_SUITE_P(
    EveryFailure, CloudSaveFailureTest,
    ::testing::Values(FailureCase{"Http500", {.httpStatus = 500}},
                      FailureCase{"Http404WithAValidBody", {.status = 2, .httpStatus = 404}},
                      FailureCase{"GarbageBody", {.body = "<html>not json{"}},
                      FailureCase{"EmptyBody", {.body = ""}}, FailureCase{"JsonArray", {.body = "[2]"}},
                      FailureCase{"StatusAsText", {.body = R"({"status":"2","id":"x"})"}},
                      FailureCase{"IdAsNumber", {.body = R"({"status":2,"id":5})"}},
                      FailureCase{"StatePatchAsObject",
                                  {.body = R"({"status":2,"statePatch":{"forceLoad":true}})"}},
                      FailureCase{"DroppedConnection", {.dropConnection = true}},
                      FailureCase{"TimeOut", {.delay = 2000ms}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSaveTest, WithoutABaseAddressEveryRequestFailsAtOnce) {
    engine::Config::Set(CloudSaveService::URL_SETTING, "");
    Reply load = Client().Init("login", "idfa");
    Reply save = Client().SaveInCloud("state");
    Reply resolve = Client().ResolveCloudSave("state", "");
    // No frame has run yet, so the rejections must have happened inside the calls. Pointers are
    // used because a braced list of the replies would copy them.
    for (const Reply* reply : {&load, &save, &resolve}) {
        ASSERT_TRUE(reply->IsRejected());
        EXPECT_EQ(reply->error().message(), "Unknown");
    }
    EXPECT_FALSE(Client().IsRequestInFlight());
    // The short wait makes the count of zero meaningful, as a request sent by mistake would have
    // time to reach the server.
    PumpFor(30ms);
    EXPECT_EQ(server.formCount(), 0u);
}

TEST_F(CloudSaveTest, WithoutABaseAddressTheLogSaysOnceThatCloudSaveIsOffAndNothingElse) {
    engine::Config::Set(CloudSaveService::URL_SETTING, "");
    Client().Init("", "").Catch([](const engine::Error&) {});
    Client().SaveInCloud("state").Catch([](const engine::Error&) {});
    Client().SaveInCloud("state").Catch([](const engine::Error&) {});
    std::vector<std::string> lines;
    // Entries of other parts of the engine are left out, so the count below covers cloud save
    // lines alone. Three failed requests must share a single line.
    for (const auto& entry : log.entries())
        if (entry.message.find("CloudSave") != std::string::npos) lines.push_back(entry.message);
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("cloud save is off"), std::string::npos) << lines[0];
    // A missing address is treated as a configuration and not as a failure, so nothing may be
    // logged at Error level.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A line break or a terminal sequence in the server's words must not reach the log as such.
TEST_F(CloudSaveTest, TheServersMessageIsLoggedWithItsControlCharactersEscaped) {
    Client().SetPrimaryId(kDeviceId);
    // The load script sets a message but no status, so the account added here is what makes the
    // server answer as loaded.
    server.AddAccount({.id = kDeviceId});
    server.Script("load", {.message = "ok\n[CloudSaveService] loaded: forged\x1b[2J"});
    // Status 5 sends this message down the error path, so the two replies cover both places where
    // the server's words are logged.
    server.Script("save", {.status = 5, .message = "bad\r\nline"});
    Reply load = Client().DownloadFromCloud();
    Reply save = Client().SaveInCloud("state");
    ASSERT_TRUE(Settle(load));
    ASSERT_TRUE(Settle(save));
    // The imitation prefix stays inside the one real line, because the line break before it is
    // logged as a backslash and an n.
    EXPECT_TRUE(LogHas("[CloudSaveService] loaded: ok\\n[CloudSaveService] loaded: forged\\x1B[2J"));
    EXPECT_TRUE(LogHas("[CloudSaveService] error: bad\\r\\nline"));
    // Finding the escaped lines would not rule out a raw copy elsewhere, so the whole log is
    // searched for the control characters.
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find_first_of("\n\r\x1b"), std::string::npos) << entry.message;
    }
}

TEST_F(CloudSaveTest, AnUnreachableServerIsANetworkError) {
    engine::Config::Set(CloudSaveService::URL_SETTING, "http://127.0.0.1:1/");
    Reply load = Client().DownloadFromCloud();
    // Unlike an empty address, which rejects at once, a failed connection is reported during a
    // later frame, so the reply has to be pumped. The error is the same "Unknown".
    ASSERT_TRUE(Settle(load));
    EXPECT_EQ(load.error().message(), "Unknown");
}

// ---- Forms --------------------------------------------------------------------------------

TEST_F(CloudSaveTest, FormsCarryTheirFieldsInOrderEscapedAndIntact) {
    Client().SetPrimaryId(kDeviceId);
    server.AddAccount({.id = kDeviceId, .login = "login & co"});
    // The text mixes backslashes, quotes, spaces, +, =, % and a non-ASCII letter, which form
    // encoding has to escape. The login adds an & that would otherwise split the field in two.
    const std::string state = R"({"resources":"{\n  \"Coin\": 5\n}","name":"a+b=c%d ü"})";
    Reply load = Client().Init("login & co", "idfa=1");
    Reply save = Client().SaveInCloud(state);
    // Without a new id the call still sends the old id and the patch, both empty, as the checks
    // below expect.
    Reply resolve = Client().ResolveCloudSave(state);
    ASSERT_TRUE(Settle(load) && Settle(save) && Settle(resolve));

    using Names = std::vector<std::string>;
    const Names base = {"id", "login", "idfa", "bundleId"};
    Names saveNames = base, resolveNames = base;
    saveNames.push_back("state");
    // The resolve form extends the shared fields by three. Order is part of the comparison, so
    // moving a field in the client breaks this test.
    resolveNames.insert(resolveNames.end(), {"state", "oldId", "statePatch"});
    ASSERT_EQ(server.formCount(), 3u);
    EXPECT_EQ(FormAt(0).Names(), base);
    EXPECT_EQ(FormAt(1).Names(), saveNames);
    EXPECT_EQ(FormAt(2).Names(), resolveNames);
    for (size_t i = 0; i < 3; ++i) {
        CloudSaveForm form = FormAt(i);
        EXPECT_EQ(form.contentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(form.Value("id"), kDeviceId);
        EXPECT_EQ(form.Value("login"), "login & co");
        EXPECT_EQ(form.Value("idfa"), "idfa=1");
        EXPECT_EQ(form.Value("bundleId"), engine::Application::identifier);
    }
    EXPECT_EQ(FormAt(1).Value("state"), state);
    EXPECT_EQ(FormAt(2).Value("state"), state);
    EXPECT_EQ(FormAt(2).Value("oldId"), "");
    EXPECT_EQ(FormAt(2).Value("statePatch"), "");
    // The account's state shows that the text also survived the server's decoding and not just the
    // recorded form.
    EXPECT_EQ(server.FindAccount(kDeviceId)->state, state);
}

TEST_F(CloudSaveTest, EndpointsHangUnderABaseAddressWithOrWithoutItsSlash) {
    // The base address with a slash must not give a double slash, and the one without must not run
    // into the endpoint's name; both have to end in the same path.
    for (std::string base : {server.baseUrl() + "cloud", server.baseUrl() + "cloud/"}) {
        engine::Config::Set(CloudSaveService::URL_SETTING, base);
        // A new client is made for each address instead of using Client(), which would keep the
        // first one.
        CloudSaveService service;
        Reply load = service.DownloadFromCloud();
        // Whether the load succeeds does not matter here, as the path is recorded either way.
        ASSERT_TRUE(Settle(load));
        EXPECT_EQ(server.forms().back().path, "/cloud/load") << base;
    }
}

TEST_F(CloudSaveTest, ResolvingWithANewIdStoresItBeforeSendingAndSendsTheOldOne) {
    Client().SetPrimaryId(kDeviceId);
    server.AddAccount({.id = kAccountId});
    Reply resolve = Client().ResolveCloudSave("chosen", kAccountId);
    // No frame has been stepped yet, so the id was stored by the call itself and not by the reply.
    // If the application stopped before the reply came, the next start would still find the new
    // id.
    EXPECT_EQ(engine::Settings::GetString("PrimaryKey"), kAccountId) << "stored when the call returns";
    EXPECT_FALSE(engine::Settings::store().dirty()) << "and flushed";
    ASSERT_TRUE(Settle(resolve));
    EXPECT_EQ(FormAt(0).Value("id"), kAccountId);
    // The previous id has to be picked up before it is overwritten, because the form needs both.
    EXPECT_EQ(FormAt(0).Value("oldId"), kDeviceId);
    EXPECT_TRUE(LogHas("[CloudSaveService] Resolve primary Id: old Id:***aaaa, new Id:***bbbb"));

    // The stored id now equals the argument, so this second call has no old id to report.
    Reply same = Client().ResolveCloudSave("again", kAccountId);
    ASSERT_TRUE(Settle(same));
    EXPECT_EQ(FormAt(1).Value("oldId"), "") << "the same id is no change";
}

TEST_F(CloudSaveTest, RequestsQueuedBehindAnIdQuestionGoOutWithTheSettledId) {
    Client().SetPrimaryId(kDeviceId);
    server.AddAccount({.id = kDeviceId});
    // The login belongs to this account while the device holds another id. Loading with that login
    // therefore brings back a different id and raises the question.
    server.AddAccount({.id = kAccountId, .login = "social-7", .state = "{\"cloud\":1}"});
    server.Script("load", {.delay = 100ms});
    Reply load = Client().Init("social-7", "");
    Reply queued = Client().SaveInCloud("after the question");
    ASSERT_TRUE(Settle(load));
    // The pointer leads into the error held by `load`, so that reply has to stay alive until the
    // question has been answered.
    const auto* question = load.error().As<PrimaryIdResolveException>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->CloudResponseData.State(), "{\"cloud\":1}");

    // The player's choice: a request made after the hold goes out at once, then the queue goes on.
    Reply resolve = Client().ResolveCloudSave("chosen", question->CloudResponseData.Id());
    // The resolve request overtakes the older queued save, because the hold stops the queue but
    // not a request made directly. If it were queued as well, it would wait behind the question it
    // is meant to settle.
    EXPECT_TRUE(Client().IsRequestInFlight());
    // Releasing the hold while the resolve request is in flight sends nothing at once. The queued
    // save follows when the slot is free, and by then the id is the account's.
    question->Resolve();
    ASSERT_TRUE(Settle(resolve) && Settle(queued));
    ASSERT_EQ(server.formCount(), 3u);
    EXPECT_EQ(FormAt(1).endpoint, "resolve");
    EXPECT_EQ(FormAt(1).Value("id"), kAccountId);
    EXPECT_EQ(FormAt(1).Value("oldId"), kDeviceId);
    EXPECT_EQ(FormAt(2).endpoint, "save");
    EXPECT_EQ(FormAt(2).Value("id"), kAccountId);
    // The save was sent last, so its state replaces the "chosen" one that the resolve request had
    // stored.
    EXPECT_EQ(server.FindAccount(kAccountId)->state, "after the question");
}

// ---- Server messages ------------------------------------------------------------------------

struct MessageCase {
    const char* name;
    // The text is both what the server attaches to the account and what the caller must get back,
    // compared character by character.
    const char* statePatch;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class CloudSaveMessageTest : public CloudSaveTest, public ::testing::WithParamInterface<MessageCase> {};

// Follows a message through its whole life: it arrives with a load, is acknowledged by a resolve
// request with an empty patch, and is gone at the next load.
TEST_P(CloudSaveMessageTest, ReachesTheCallerAsSentAndIsAcknowledgedWithAnEmptyPatch) {
    const std::string cloudState = R"({"time":100.0,"version":"1.0"})";
    Client().SetPrimaryId(kAccountId);
    server.AddAccount({.id = kAccountId, .state = cloudState, .statePatch = GetParam().statePatch});
    Reply load = Client().DownloadFromCloud();
    ASSERT_TRUE(Settle(load));
    ASSERT_TRUE(load.IsResolved());
    EXPECT_EQ(load.value().Status(), CloudSaveStatus::Loaded);
    EXPECT_EQ(load.value().Message(), GetParam().statePatch) << "the client passes the message on untouched";
    EXPECT_EQ(load.value().State(), cloudState);

    // Sending the received state back leaves the saved progress as it is, so the request does
    // nothing but acknowledge the message.
    Reply ack = Client().ResolveCloudSave(load.value().State());
    ASSERT_TRUE(Settle(ack));
    EXPECT_EQ(FormAt(1).Value("state"), cloudState);
    // The presence of the field is checked apart from its content, because the acknowledgement
    // consists of a field that is sent and empty.
    EXPECT_TRUE(FormAt(1).Has("statePatch"));
    EXPECT_EQ(FormAt(1).Value("statePatch"), "");

    Reply again = Client().DownloadFromCloud();
    ASSERT_TRUE(Settle(again));
    EXPECT_EQ(again.value().Message(), "") << "the server dropped the acknowledged message";
}

// The second text holds the grant as an object, a form that CloudMessage::Deserialize refuses. It
// must still pass through, which shows that the client does not interpret messages and leaves that
// to its caller.
INSTANTIATE_TEST_SUITE_P(
    Grants, CloudSaveMessageTest,
    ::testing::Values(MessageCase{"ForceLoadWithAGrant",
                                  R"({"forceLoad":true,"giveResources":"{\"Coin\":100}"})"},
                      MessageCase{"GrantAsAnObject", R"({"forceLoad":true,"giveResources":{"Coin":100}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Settings and ids -----------------------------------------------------------------------

TEST_F(CloudSaveTest, TimeOutsComeFromTheSettingsWithDefaultsOfThreeAndTenSeconds) {
    // This removes the address and the short time-outs from SetUp, so that the defaults can be
    // seen.
    engine::Config::Clear();
    CloudSaveService defaults;
    EXPECT_EQ(defaults.baseUrl(), "");
    EXPECT_DOUBLE_EQ(defaults.requestOptions().connectTimeout, 3.0);
    EXPECT_DOUBLE_EQ(defaults.requestOptions().timeout, 10.0);

    engine::Config::Set(CloudSaveService::URL_SETTING, "https://saves.example/api");
    engine::Config::Set(CloudSaveService::CONNECT_TIMEOUT_SETTING, "1.5");
    engine::Config::Set(CloudSaveService::TIMEOUT_SETTING, "4");
    // A second client is built after the new values are set. The 1.5 shows that a fraction of a
    // second is kept.
    CloudSaveService configured;
    EXPECT_EQ(configured.baseUrl(), "https://saves.example/api");
    EXPECT_DOUBLE_EQ(configured.requestOptions().connectTimeout, 1.5);
    EXPECT_DOUBLE_EQ(configured.requestOptions().timeout, 4.0);
}

TEST_F(CloudSaveTest, ThePrimaryIdIsReadFromTheStoreOnceAndWrittenThroughToTheFile) {
    engine::Settings::SetString("PrimaryKey", "stored-id");
    EXPECT_EQ(Client().PrimaryId(), "stored-id");
    // This writes to the store without telling the client. The old answer that follows proves that
    // the id comes from the client's own copy, so code that changes the id has to go through
    // SetPrimaryId.
    engine::Settings::SetString("PrimaryKey", "changed behind its back");
    EXPECT_EQ(Client().PrimaryId(), "stored-id") << "cached";

    Client().SetPrimaryId("new-id");
    // Reading the file directly goes around the store's memory, where the new id would be found
    // even without a flush.
    std::ifstream file(engine::Settings::store().file());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("new-id"), std::string::npos) << "flushed at once";
}

TEST_F(CloudSaveTest, TheLogShowsIdsMaskedWhileTheFormCarriesThemWhole) {
    Client().SetPrimaryId("primary-0000-1234");
    server.AddAccount({.id = "primary-0000-1234"});
    Reply load = Client().Init("social-login-3456", "advertising-7890");
    ASSERT_TRUE(Settle(load));
    // The line lists the primary id, the login and the advertising id in that order, each cut to
    // its last four characters.
    EXPECT_TRUE(LogHas("[CloudSaveService] [***1234] [***3456] [***7890]"));
    // The whole log is searched and not just the line above, since an id could also slip out
    // through another message.
    for (const auto& entry : log.entries()) {
        for (const char* id : {"primary-0000-1234", "social-login-3456", "advertising-7890"})
            EXPECT_EQ(entry.message.find(id), std::string::npos) << entry.message;
    }
    // Masking must work on copies for the log: the form needs the full values, or the server could
    // not find the account.
    EXPECT_EQ(FormAt(0).Value("id"), "primary-0000-1234");
    EXPECT_EQ(FormAt(0).Value("login"), "social-login-3456");
    EXPECT_EQ(FormAt(0).Value("idfa"), "advertising-7890");
}

}  // namespace
