/*
 * Checks how promises settle, chain, combine and report errors, with no event loop involved:
 * Resolve and Reject run the attached continuations before they return, so a test can check the
 * outcome on its next line. The fixture hooks into unhandled rejections and collects them in a
 * list, which many tests compare at their end. For that reason a test that rejects on purpose
 * usually attaches an empty Catch to whatever promise is left rejected. Errors are told apart by
 * C++ type, and the two small error structs exist to give typed catches a match and a mismatch.
 */
#include "engine/runtime/Promise.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Carries text, so that a test can tell not only which type of error arrived but also that its
// contents came along. In the constructor's initializer the outer name is the member and the inner
// one the parameter.
struct NotFound : ErrorBase {
    explicit NotFound(std::string what) : what(std::move(what)) {}
    std::string message() const override { return "not found: " + what; }
    std::string what;
};

// Holds no data. It shares only the base with NotFound, which makes it the mismatch in checks of
// Is, As and the typed Catch.
struct Timeout : ErrorBase {
    std::string message() const override { return "timed out"; }
};

// Records what reaches the unhandled-rejection hook.
class PromiseTest : public ::testing::Test {
protected:
    // The handler captures this fixture, so it must be taken out again in TearDown, before the
    // fixture is destroyed.
    void SetUp() override {
        Promises::SetUnhandledRejectionHandler([this](const Error& e) { unhandled.push_back(e); });
    }
    void TearDown() override { Promises::SetUnhandledRejectionHandler(nullptr); }

    // In order of arrival. A test that looks at more than one stretch of code either clears it in
    // between or counts on from what is there.
    std::vector<Error> unhandled;
};

TEST_F(PromiseTest, ContinuationsRunInAttachOrderWhenSettledAndAtOnceAfter) {
    Promise<int> p;
    std::vector<std::string> calls;
    p.Then([&](int v) { calls.push_back("a" + std::to_string(v)); });
    p.Then([&](int v) {
        calls.push_back("b" + std::to_string(v));
        // Attached while the others run: still runs after them.
        p.Then([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    p.Then([&](int v) { calls.push_back("c" + std::to_string(v)); });
    // Attaching to a pending promise must not call anything yet.
    EXPECT_TRUE(calls.empty());

    p.Resolve(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "c7", "late7"}));

    // On a settled promise Then calls the continuation before it returns, so its entry is already
    // the last one.
    p.Then([&](int v) { calls.push_back("after" + std::to_string(v)); });
    EXPECT_EQ(calls.back(), "after7");
}

// Each step's return type sets the type of the next promise: int 21 is doubled to int 42, becomes
// the string "42!", and the last step returns nothing.
TEST_F(PromiseTest, ChainsThroughValuesOfChangingTypes) {
    Promise<int> p;
    std::string seen;
    p.Then([](int v) { return v * 2; })
        .Then([](int v) { return std::to_string(v) + "!"; })
        .Then([&](const std::string& s) { seen = s; });
    p.Resolve(21);
    EXPECT_EQ(seen, "42!");
}

TEST_F(PromiseTest, ThenReturningAPromiseSettlesWhenTheInnerOneDoes) {
    Promise<> start;
    Promise<int> inner;
    // The result is a Promise<int>, not a promise of a promise. The callback returns a copy of
    // inner, and settling inner later still reaches outer, so copies share one state.
    Promise<int> outer = start.Then([&] { return inner; });
    start.Resolve();
    // The callback has run by now, but outer has to wait for the promise it returned.
    EXPECT_TRUE(outer.IsPending());

    inner.Resolve(5);
    ASSERT_TRUE(outer.IsResolved());
    EXPECT_EQ(outer.value(), 5);
}

// The rejected inner promise makes its Then reject, the adding step is passed over, and the Catch
// at the end receives the Timeout. Since everything is settled from the start, the whole chain
// runs within one statement.
TEST_F(PromiseTest, ThenReturningARejectedPromiseRejectsTheChainAndIsHandledByItsCatch) {
    Error caught;
    Promise<>::Resolved()
        .Then([] { return Promise<int>::Rejected(Error::Of<Timeout>()); })
        .Then([](int v) { return v + 1; })
        .Catch([&](const Error& e) { caught = e; });
    EXPECT_TRUE(caught.Is<Timeout>());
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(PromiseTest, ARejectionSkipsThenUntilCatchAndCatchCanRecoverAValue) {
    Promise<int> p;
    bool thenRan = false;
    // The Catch handler returns an int, so the promise it yields is resolved with that int instead
    // of staying rejected.
    Promise<int> recovered = p.Then([&](int v) {
                                  thenRan = true;
                                  return v;
                              }).Catch([](const Error&) { return -1; });
    p.Reject(Error("broken"));
    EXPECT_FALSE(thenRan);
    ASSERT_TRUE(recovered.IsResolved());
    EXPECT_EQ(recovered.value(), -1);
}

// Both handlers return a string, so the derived promise ends up resolved on either path: 3 gives
// "value 3", the rejection gives "error broken".
TEST_F(PromiseTest, ThenWithBothHandlersTakesTheMatchingPath) {
    struct Case {
        bool resolve;
        std::string expected;
    };
    for (const Case& c : {Case{true, "value 3"}, Case{false, "error broken"}}) {
        Promise<int> p;
        Promise<std::string> out = p.Then([](int v) { return "value " + std::to_string(v); },
                                          [](const Error& e) { return "error " + e.message(); });
        if (c.resolve) {
            p.Resolve(3);
        } else {
            p.Reject(Error("broken"));
        }
        ASSERT_TRUE(out.IsResolved());
        EXPECT_EQ(out.value(), c.expected);
    }
}

TEST_F(PromiseTest, RejectionWithNoErrorReachesCatchWithAnEmptyError) {
    Promise<> p;
    bool caught = false;
    // Starts out non-empty, so the checks for emptiness below can only pass if the handler really
    // assigned it.
    Error seen = Error("placeholder");
    p.Catch([&](const Error& e) {
        caught = true;
        seen = e;
    });
    p.Reject();
    EXPECT_TRUE(caught);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(seen.message(), "");
}

TEST_F(PromiseTest, TypedCatchHandlesOnlyItsOwnType) {
    struct Case {
        Error error;
        bool typedHandles;
    };
    // One match, then three ways not to match: another type, no error at all, and plain text.
    for (const Case& c : {Case{Error::Of<NotFound>("level 3"), true}, Case{Error::Of<Timeout>(), false},
                          Case{Error(), false}, Case{Error("text"), false}}) {
        // Doubles as the sign that the typed handler ran, which works because the one NotFound in
        // the table carries a non-empty text.
        std::string typedSaw;
        bool genericSaw = false;
        Promise<>::Rejected(c.error)
            .Catch<NotFound>([&](const NotFound& e) { typedSaw = e.what; })
            .Catch([&](const Error& e) {
                genericSaw = true;
                EXPECT_EQ(e.get(), c.error.get());  // passed through untouched
            });
        EXPECT_EQ(!typedSaw.empty(), c.typedHandles) << c.error.message();
        // Exactly one of the two handlers may run: once the typed one has dealt with the error,
        // the generic one finds a resolved promise.
        EXPECT_EQ(genericSaw, !c.typedHandles) << c.error.message();
        if (c.typedHandles) {
            EXPECT_EQ(typedSaw, "level 3");
        }
    }
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(PromiseTest, FinallyRunsOnBothPathsAndPassesTheOutcomeThrough) {
    int finallyRuns = 0;
    Promise<int> resolved = Promise<int>::Resolved(4).Finally([&] { ++finallyRuns; });
    Promise<int> rejected = Promise<int>::Rejected(Error::Of<Timeout>()).Finally([&] { ++finallyRuns; });
    // Both promises were settled before Finally was attached, so both callbacks have already run.
    EXPECT_EQ(finallyRuns, 2);
    ASSERT_TRUE(resolved.IsResolved());
    EXPECT_EQ(resolved.value(), 4);
    ASSERT_TRUE(rejected.IsRejected());
    EXPECT_TRUE(rejected.error().Is<Timeout>());
    // Finally passes the rejection on rather than handling it, so it still needs a Catch.
    rejected.Catch([](const Error&) {});
}

TEST_F(PromiseTest, ExceptionThrownInAContinuationRejectsTheDerivedPromise) {
    // The lambda only throws, so without the explicit int its return type would be void and the
    // result a Promise<>.
    Promise<int> fromStd = Promise<>::Resolved().Then([]() -> int { throw std::runtime_error("bad data"); });
    ASSERT_TRUE(fromStd.IsRejected());
    // A standard exception is wrapped in an ExceptionError, whose message is the text of what().
    EXPECT_TRUE(fromStd.error().Is<ExceptionError>());
    EXPECT_EQ(fromStd.error().message(), "bad data");

    // An ErrorException gives back the Error it carries, so typed catches still work.
    Promise<> fromError =
        Promise<>::Resolved().Then([] { throw ErrorException(Error::Of<NotFound>("key")); });
    ASSERT_TRUE(fromError.IsRejected());
    ASSERT_TRUE(fromError.error().Is<NotFound>());
    EXPECT_EQ(fromError.error().As<NotFound>()->what, "key");

    // A handler that throws replaces the rejection it was given: the derived promise carries the
    // new error, not the empty one.
    Promise<> fromCatch = Promise<>::Rejected().Catch([](const Error&) { throw std::logic_error("again"); });
    ASSERT_TRUE(fromCatch.IsRejected());
    EXPECT_EQ(fromCatch.error().message(), "again");

    // The list holds pointers of one type, Promise<>*. The Promise<int> does not fit in and gets
    // its own line.
    for (auto* p : {&fromError, &fromCatch}) p->Catch([](const Error&) {});
    fromStd.Catch([](const Error&) {});
}

TEST_F(PromiseTest, SettlingTwiceIsIgnored) {
    Promise<int> p;
    int runs = 0;
    // The unequal steps show which handler ran and how often: 1 means the value handler ran once
    // and the Catch not at all.
    p.Then([&](int) { ++runs; }).Catch([&](const Error&) { runs += 100; });
    p.Resolve(1);
    p.Resolve(2);
    p.Reject(Error("late"));
    EXPECT_TRUE(p.IsResolved());
    EXPECT_EQ(p.value(), 1);
    EXPECT_EQ(runs, 1);

    // The same with the rejection first: neither a value nor a second error can displace the
    // Timeout.
    Promise<> q;
    q.Catch([](const Error&) {});
    q.Reject(Error::Of<Timeout>());
    q.Resolve();
    q.Reject(Error("second"));
    EXPECT_TRUE(q.error().Is<Timeout>());
}

TEST_F(PromiseTest, AllGivesValuesInListOrderWhateverOrderTheySettleIn) {
    Promise<int> a, b, c;
    Promise<std::vector<int>> all = Promise<int>::All({a, b, c});
    // Settled in the order c, a, b, while the result must read 1, 2, 3. After two of the three the
    // combined promise still waits.
    c.Resolve(3);
    a.Resolve(1);
    EXPECT_TRUE(all.IsPending());
    b.Resolve(2);
    ASSERT_TRUE(all.IsResolved());
    EXPECT_EQ(all.value(), (std::vector<int>{1, 2, 3}));
}

// With no members there is no settlement to wait for, so All has to resolve by itself. For a value
// type the result is an empty vector.
TEST_F(PromiseTest, AllOfAnEmptyListResolvesAtOnce) {
    EXPECT_TRUE(Promise<>::All({}).IsResolved());
    auto values = Promise<std::string>::All({});
    ASSERT_TRUE(values.IsResolved());
    EXPECT_TRUE(values.value().empty());
}

TEST_F(PromiseTest, AllRejectsWithTheFirstRejection) {
    Promise<> a, b, c;
    Promise<> all = Promise<>::All({a, b, c});
    Error seen;
    all.Catch([&](const Error& e) { seen = e; });
    a.Resolve();
    // This decides the result. The Timeout that follows changes neither the stored error nor what
    // the Catch saw.
    b.Reject(Error::Of<NotFound>("b"));
    c.Reject(Error::Of<Timeout>());
    ASSERT_TRUE(all.IsRejected());
    EXPECT_TRUE(seen.Is<NotFound>());
    EXPECT_TRUE(unhandled.empty());  // c's late rejection was seen by All
}

TEST_F(PromiseTest, RaceSettlesLikeTheFirstToSettle) {
    {
        Promise<int> slow, fast;
        auto race = Promise<int>::Race({slow, fast});
        fast.Resolve(2);
        // The loser's rejection has no Catch of its own, yet it must not count as unhandled, as
        // the last check of this test shows.
        slow.Reject(Error("too late"));
        ASSERT_TRUE(race.IsResolved());
        EXPECT_EQ(race.value(), 2);
    }
    {
        Promise<int> slow, fast;
        auto race = Promise<int>::Race({slow, fast});
        // The 0 goes to the promise that Catch returns, which is dropped here. The race itself
        // stays rejected, as checked below.
        race.Catch([](const Error&) { return 0; });
        fast.Reject(Error::Of<Timeout>());
        slow.Resolve(1);
        ASSERT_TRUE(race.IsRejected());
        EXPECT_TRUE(race.error().Is<Timeout>());
    }
    // A member that is settled already decides the race at once, even though the other one never
    // settles.
    EXPECT_TRUE(Promise<>::Race({Promise<>::Resolved(), Promise<>()}).IsResolved());
    EXPECT_TRUE(unhandled.empty());
}

// No member could ever settle the result, so it comes back rejected, and that rejection needs a
// Catch like any other.
TEST_F(PromiseTest, RaceOfAnEmptyListRejectsRatherThanHanging) {
    auto race = Promise<>::Race({});
    ASSERT_TRUE(race.IsRejected());
    race.Catch([](const Error&) {});
}

TEST_F(PromiseTest, SequenceStartsEachStepOnlyAfterThePreviousResolved) {
    std::vector<std::string> log;
    Promise<> first, second;
    // The steps are functions, not promises, so a step's work begins only when Sequence calls it.
    // The first is called before Sequence returns.
    auto sequence = Promise<>::Sequence({
        [&] {
            log.push_back("start 1");
            return first;
        },
        [&] {
            log.push_back("start 2");
            return second;
        },
        [&] {
            log.push_back("start 3");
            return Promise<>::Resolved();
        },
    });
    EXPECT_EQ(log, (std::vector<std::string>{"start 1"}));
    first.Resolve();
    EXPECT_EQ(log, (std::vector<std::string>{"start 1", "start 2"}));
    EXPECT_TRUE(sequence.IsPending());
    // Starts the third step, whose promise is already resolved, so the sequence finishes within
    // this same call.
    second.Resolve();
    EXPECT_EQ(log, (std::vector<std::string>{"start 1", "start 2", "start 3"}));
    EXPECT_TRUE(sequence.IsResolved());
    EXPECT_TRUE(Promise<>::Sequence({}).IsResolved());
}

// The second step is rejected as soon as it is called, so everything is decided before Sequence
// returns and the third function is never called.
TEST_F(PromiseTest, SequenceStopsAtTheFirstRejection) {
    bool thirdStarted = false;
    auto sequence = Promise<>::Sequence({
        [] { return Promise<>::Resolved(); },
        [] { return Promise<>::Rejected(Error::Of<Timeout>()); },
        [&] {
            thirdStarted = true;
            return Promise<>::Resolved();
        },
    });
    ASSERT_TRUE(sequence.IsRejected());
    EXPECT_TRUE(sequence.error().Is<Timeout>());
    EXPECT_FALSE(thirdStarted);
    sequence.Catch([](const Error&) {});
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(PromiseTest, UnhandledRejectionReachesTheHookOnce) {
    {
        // The inner scope lets the promise go before the list is checked, so the report is only
        // expected by then.
        Promise<> p;
        p.Reject(Error::Of<Timeout>());
    }
    ASSERT_EQ(unhandled.size(), 1u);
    EXPECT_TRUE(unhandled[0].Is<Timeout>());

    // A chain without a Catch reports once, from its end.
    unhandled.clear();
    {
        Promise<int> p;
        // The rejection passes through three promises: p and the two derived ones. The first two
        // have a follower, so only the last one reports.
        p.Then([](int v) { return v; }).Then([](int) {});
        p.Reject(Error::Of<NotFound>("x"));
    }
    ASSERT_EQ(unhandled.size(), 1u);
    EXPECT_TRUE(unhandled[0].Is<NotFound>());
}

TEST_F(PromiseTest, HandledRejectionsNeverReachTheHook) {
    {
        Promise<> p;
        p.Then([] {}).Catch([](const Error&) {});
        p.Reject(Error("handled downstream"));
    }
    // The promise is rejected before the Catch is attached, so a rejection must not be reported
    // the moment it happens.
    Promise<>::Rejected(Error("caught after the fact")).Catch([](const Error&) {});
    Promise<>::Rejected().Then([] {}, [](const Error&) {});
    // The empty error is not a Timeout, so the typed Catch lets it through and the second one
    // handles it.
    Promise<>::Rejected().Catch<Timeout>([](const Timeout&) {}).Catch([](const Error&) {});
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(PromiseTest, DoneSendsARejectionReachingItToTheHook) {
    Promise<int> p;
    int got = 0;
    // Done ends the chain and still takes a callback for the value: 1 becomes 2 in Then and is
    // stored here.
    p.Then([](int v) { return v + 1; }).Done([&](int v) { got = v; });
    p.Resolve(1);
    EXPECT_EQ(got, 2);
    EXPECT_TRUE(unhandled.empty());

    Promise<>::Rejected(Error::Of<Timeout>()).Done();
    ASSERT_EQ(unhandled.size(), 1u);
    EXPECT_TRUE(unhandled[0].Is<Timeout>());

    // An exception from the Done callback itself goes to the hook too. The earlier Timeout is
    // still in the list, hence the count of 2.
    Promise<>::Resolved().Done([] { throw std::runtime_error("in done"); });
    ASSERT_EQ(unhandled.size(), 2u);
    EXPECT_EQ(unhandled[1].message(), "in done");
}

TEST_F(PromiseTest, ProgressFlowsToListenersAndDerivedPromises) {
    Promise<> download;
    Promise<int> parse;
    std::vector<float> seen;
    // Until download settles, the chain repeats its progress. After that it follows parse, the
    // promise returned by the callback.
    Promise<int> chain = download.Then([&] { return parse; });
    chain.Progress([&](float p) { seen.push_back(p); });

    download.ReportProgress(0.25f);
    download.ReportProgress(0.5f);
    download.Resolve();
    download.ReportProgress(0.9f);  // settled: ignored
    parse.ReportProgress(0.75f);    // the promise returned by Then now drives the chain
    parse.Resolve(1);
    chain.ReportProgress(0.1f);  // settled: ignored

    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    // Stays at the last accepted report: resolving does not raise it to 1.
    EXPECT_FLOAT_EQ(chain.progress(), 0.75f);
}

TEST_F(PromiseTest, AllAndSequenceReportTheShareDone) {
    Promise<> a, b;
    std::vector<float> all, sequence;
    Promise<>::All({a, b}).Progress([&](float p) { all.push_back(p); });
    Promise<>::Sequence({[&] { return a; }, [&] { return b; }}).Progress([&](float p) {
        sequence.push_back(p);
    });
    // Moves both combinations to one of two, which is 0.5. Resolving b then completes them without
    // a further report of 1, so each list holds a single entry.
    a.Resolve();
    b.Resolve();
    EXPECT_EQ(all, (std::vector<float>{0.5f}));
    EXPECT_EQ(sequence, (std::vector<float>{0.5f}));
}

TEST_F(PromiseTest, CatchOnAValuePromiseGivingNothingYieldsAPlainPromise) {
    Promise<int> p;
    // The handler returns nothing and so could not supply an int on the error path. The result is
    // therefore a Promise<>, and the value 3 is dropped on the way.
    Promise<> done = p.Catch([](const Error&) {});
    p.Resolve(3);
    EXPECT_TRUE(done.IsResolved());
}

TEST(Error, WrapsTextExceptionsAndTypedErrors) {
    EXPECT_TRUE(Error().empty());
    EXPECT_EQ(Error("disk full").message(), "disk full");
    EXPECT_TRUE(Error("disk full").Is<TextError>());
    EXPECT_EQ(Error(std::make_shared<NotFound>("a")).message(), "not found: a");
    // Asking for the wrong type gives a null pointer rather than an exception.
    EXPECT_EQ(Error::Of<NotFound>("b").As<Timeout>(), nullptr);

    Error wrapped(std::make_exception_ptr(std::out_of_range("index 9")));
    EXPECT_EQ(wrapped.message(), "index 9");
    // An error made from an exception throws that same exception again, with its own type.
    EXPECT_THROW(wrapped.Throw(), std::out_of_range);
    try {
        // An error that did not come from an exception is thrown inside an ErrorException, whose
        // what() is the error's message.
        Error::Of<Timeout>().Throw();
        FAIL() << "Throw returned";
    } catch (const ErrorException& e) {
        EXPECT_TRUE(e.error().Is<Timeout>());
        EXPECT_STREQ(e.what(), "timed out");
    }
}

}  // namespace
}  // namespace engine
