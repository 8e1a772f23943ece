/*
 * Runs coroutines on a scheduler that the tests step by hand, and checks in which frame and phase
 * each one goes on, how it waits for children and promises, and what stopping or failing does to
 * it. A frame consists of BeginFrame, which moves the clocks and runs the fixed steps, then the
 * test's own code in the place of Update, then FinishFrame, which runs the frame and end-of-frame
 * phases. The fixture keeps the current phase as text so that a routine can record it. Routines
 * write into locals of the test through references, so a test has to end them before it returns.
 */
#include "engine/runtime/Routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// Where a routine went on: the frame number and the scheduler phase.
struct Mark {
    int frame;
    std::string phase;
    friend bool operator==(const Mark&, const Mark&) = default;
    // Lets gtest print a mismatch in readable form: frame 2 in the frame phase shows as frame@2.
    friend std::ostream& operator<<(std::ostream& os, const Mark& m) {
        return os << m.phase << "@" << m.frame;
    }
};

// Drives a private scheduler in the Player's order, with dyadic steps so clock sums are exact.
class RoutineTest : public ::testing::Test {
public:
    static constexpr float kDelta = 0.25f;

    // Defined further down, because it sets the global pointer that is declared after this class.
    void SetUp() override;
    // Tests end their routines themselves: frames hold references to the test's locals.
    void TearDown() override {
        // Has to be read before StopEverything, which would bring the count to zero and hide the
        // leftover.
        EXPECT_EQ(scheduler.Count(), 0u) << "a routine outlived its test";
        scheduler.StopEverything();
        // The clocks are static and shared by all tests, so they must not carry over into the next
        // one.
        Time::Reset();
    }

    // Time advances, then the fixed steps; what a test does next stands for Update.
    void BeginFrame(int fixedSteps = 1) {
        Time::unscaledDeltaTime = kDelta;
        Time::unscaledTime += kDelta;
        Time::realtimeSinceStartup += kDelta;
        // Only the game clock is scaled. With a timeScale of 0 this step is 0 and Time::time
        // stands still, while the two clocks above move on.
        Time::deltaTime = kDelta * Time::timeScale;
        Time::time += Time::deltaTime;
        // Counted before the fixed steps run, so a routine resumed by a fixed step already sees
        // the new frame number.
        ++Time::frameCount;
        phase = "fixed";
        for (int i = 0; i < fixedSteps; ++i) scheduler.RunFixedStep();
        phase = "update";
    }
    // Each phase name is set before its scheduler call, since the routines read it while that call
    // runs.
    void FinishFrame() {
        phase = "frame";
        scheduler.RunFrame();
        phase = "end";
        scheduler.RunEndOfFrame();
        phase = "between";
    }
    // Whole frames in which nothing happens during Update.
    void Frames(int count, int fixedSteps = 1) {
        for (int i = 0; i < count; ++i) {
            BeginFrame(fixedSteps);
            FinishFrame();
        }
    }
    Mark Here() const { return {Time::frameCount, phase}; }

    RoutineScheduler scheduler;
    // Also the value outside a frame: a routine that runs on inside a Start call before the first
    // frame records "between".
    std::string phase = "between";
};

// The fixture in reach of routines (free functions; lambda coroutines would lose their captures).
RoutineTest* test = nullptr;

// Placed as a local in a coroutine, it shows when the coroutine's frame is destroyed, whether the
// routine ran to its end or was stopped at a wait. The flag belongs to the test and must outlive
// the routine.
struct Alive {
    explicit Alive(bool& destroyed) : destroyed(destroyed) {}
    ~Alive() { destroyed = true; }
    bool& destroyed;
};

// The wait is taken by value, so it lives in the coroutine's own frame. The marks are a reference
// to the test's vector. The mark is taken after the wait, so it tells where the routine was
// resumed, not where it started.
template <class W>
Routine WaitOnce(W wait, std::vector<Mark>& marks) {
    co_await std::move(wait);
    marks.push_back(test->Here());
}

void RoutineTest::SetUp() {
    Time::Reset();
    test = this;
}

TEST_F(RoutineTest, EachWaitResumesOnceInItsFrameAndPhase) {
    // Started in Update of frame 1 (Time::time 0.25, one fixed step per frame, 0.25 s frames).
    struct Case {
        const char* name;
        std::function<Routine(std::vector<Mark>&)> start;
        Mark expected;
    };
    // Due times count from 0.25, and frame n has time n * 0.25. Waiting 0.5 is due at 0.75,
    // exactly frame 3; waiting 0.6 is due at 0.85, which frame 3 has not reached, so it goes on in
    // frame 4 at 1.0. Next-frame waits, zero seconds and a condition that is already true all skip
    // the frame phase of frame 1 and resume in frame 2. Only the end-of-frame wait still finishes
    // in frame 1.
    const std::vector<Case> cases = {
        {"NextFrame", [](auto& m) { return WaitOnce(NextFrame(), m); }, {2, "frame"}},
        {"WaitForFixedUpdate", [](auto& m) { return WaitOnce(WaitForFixedUpdate(), m); }, {2, "fixed"}},
        {"WaitForEndOfFrame", [](auto& m) { return WaitOnce(WaitForEndOfFrame(), m); }, {1, "end"}},
        {"WaitForSeconds(0)", [](auto& m) { return WaitOnce(WaitForSeconds(0), m); }, {2, "frame"}},
        {"WaitForSeconds(0.5)", [](auto& m) { return WaitOnce(WaitForSeconds(0.5f), m); }, {3, "frame"}},
        {"WaitForSeconds(0.6)", [](auto& m) { return WaitOnce(WaitForSeconds(0.6f), m); }, {4, "frame"}},
        {"WaitForSecondsRealtime(0.75)",
         [](auto& m) { return WaitOnce(WaitForSecondsRealtime(0.75f), m); },
         {4, "frame"}},
        {"WaitUntil(true)",
         [](auto& m) { return WaitOnce(WaitUntil([] { return true; }), m); },
         {2, "frame"}},
        {"WaitUntil(frame 3)",
         [](auto& m) { return WaitOnce(WaitUntil([] { return Time::frameCount >= 3; }), m); },
         {3, "frame"}},
        {"WaitWhile(frame < 4)",
         [](auto& m) {
             // Hands over a std::function where the other conditions are bare lambdas, so both
             // kinds of callable are tried.
             return WaitOnce(WaitWhile(std::function<bool()>([] { return Time::frameCount < 4; })), m);
         },
         {4, "frame"}},
    };
    for (const Case& c : cases) {
        // Puts the frame number back for each case, since the table counts from frame 1.
        Time::Reset();
        std::vector<Mark> marks;
        BeginFrame();
        scheduler.Start(c.start(marks));
        FinishFrame();
        // Runs frames 2 to 6, past the latest expected one, which is 4.
        Frames(5);
        EXPECT_EQ(marks, std::vector<Mark>{c.expected}) << c.name;
        EXPECT_EQ(scheduler.Count(), 0u) << c.name;
    }
}

Routine CountForever(int& count, int kind) {
    while (true) {
        // Counts before the first wait, so Start alone already brings the count to 1.
        ++count;
        if (kind == 0) co_await NextFrame();
        if (kind == 1) co_await WaitForFixedUpdate();
        if (kind == 2) co_await WaitForEndOfFrame();
        if (kind == 3) co_await WaitForSeconds(0);
    }
}

TEST_F(RoutineTest, ALoopThatWaitsAgainAdvancesOncePerPhase) {
    int perFrame = 0, perFixed = 0, perEnd = 0, perZeroSeconds = 0;
    scheduler.Start(CountForever(perFrame, 0));
    scheduler.Start(CountForever(perFixed, 1));
    scheduler.Start(CountForever(perEnd, 2));
    scheduler.Start(CountForever(perZeroSeconds, 3));
    // Four frames with three fixed steps each. The fixed loop goes on 12 times and ends at 13, the
    // others 4 times and end at 5. A loop resumed twice in one phase would show a higher number.
    Frames(4, /*fixedSteps=*/3);
    EXPECT_EQ(perFrame, 1 + 4);
    EXPECT_EQ(perFixed, 1 + 4 * 3);
    EXPECT_EQ(perEnd, 1 + 4);
    EXPECT_EQ(perZeroSeconds, 1 + 4);
    // These loops never end by themselves and hold references to the counters above, so they are
    // stopped here, while the counters still exist.
    scheduler.StopEverything();
}

TEST_F(RoutineTest, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeGoesOn) {
    std::vector<Mark> game, real;
    // Set before the first frame, so game time is still 0 when the waits begin.
    Time::timeScale = 0;
    BeginFrame();
    scheduler.Start(WaitOnce(WaitForSeconds(0.5f), game));
    scheduler.Start(WaitOnce(WaitForSecondsRealtime(0.5f), real));
    FinishFrame();
    Frames(5);
    EXPECT_TRUE(game.empty());
    // Real time was 0.25 at the start, so the wait is due at 0.75, which is frame 3. Six frames
    // have run by now.
    EXPECT_EQ(real, (std::vector<Mark>{{3, "frame"}}));

    Time::timeScale = 1;  // game time moves again from where it stood (0)
    // Frames 7 and 8 bring game time to 0.25 and 0.5. The wait began at 0 and is due at 0.5, hence
    // frame 8.
    Frames(2);
    EXPECT_EQ(game, (std::vector<Mark>{{8, "frame"}}));
}

// ---- The wall clock --------------------------------------------------------------------

// A wall clock the test moves by hand, so simulated frames can run while it stands still.
double wallSeconds = 0;
// A free function over a global, because Time is given its plain address.
double FakeWallClock() { return wallSeconds; }

class WallClockTest : public RoutineTest {
public:
    void SetUp() override {
        RoutineTest::SetUp();
        // Not zero, so a wait that compared the clock with its bare length instead of adding the
        // start time would end too early: 1 second from here is due at 101.
        wallSeconds = 100;
        Time::SetWallClockSource(&FakeWallClock);
    }
    void TearDown() override {
        Time::SetWallClockSource(nullptr);
        RoutineTest::TearDown();
    }
};

TEST_F(WallClockTest, WallClockWaitsDoNotPassWithSimulatedTime) {
    std::vector<Mark> simulated, wall;
    BeginFrame();
    scheduler.Start(WaitOnce(WaitForSecondsRealtime(1.0f), simulated));
    scheduler.Start(WaitOnce(WaitForSecondsWallClock(1.0f), wall));
    FinishFrame();
    Frames(40);  // ten simulated seconds in no time at all
    // Simulated real time was 0.25 at the start, so one second is over at 1.25, which is frame 5.
    EXPECT_EQ(simulated, (std::vector<Mark>{{5, "frame"}}));
    EXPECT_TRUE(wall.empty());

    // Frame 41 has passed. The clock moves by exactly the length of the wait, and that is enough
    // for the next frame to resume it.
    wallSeconds += 1.0;
    Frames(1);
    EXPECT_EQ(wall, (std::vector<Mark>{{42, "frame"}}));
}

// AwaitingAnswer is true while a routine waits for an answer that has neither come nor timed out.
// Both cases go through the same frames and differ only in what ends the wait.
TEST_F(WallClockTest, AnAnswerHoldsTheRunnerUntilItComesOrItsTimeRunsOut) {
    struct Case {
        const char* name;
        bool answer;  // the answer comes; else the time-out runs out
    };
    for (const Case& c : {Case{"answered", true}, Case{"timed out", false}}) {
        Time::Reset();
        bool answered = false;
        std::vector<Mark> marks;
        BeginFrame();
        scheduler.Start(WaitOnce(WaitForAnswer([&answered] { return answered; }, 5.0), marks));
        FinishFrame();
        EXPECT_TRUE(scheduler.AwaitingAnswer()) << c.name;
        // These are frames 2 to 11. The wall clock stands still meanwhile, so the five-second
        // limit comes no closer.
        Frames(10);  // frames the runner should not have run: the wait goes on regardless
        EXPECT_TRUE(marks.empty()) << c.name;
        EXPECT_TRUE(scheduler.AwaitingAnswer()) << c.name;

        if (c.answer) answered = true;
        else wallSeconds += 5.0;
        // Changes as soon as the answer or the time-out is there, before any further frame. The
        // routine itself goes on only in the next frame phase, in frame 12.
        EXPECT_FALSE(scheduler.AwaitingAnswer()) << c.name;  // the runner steps again
        Frames(1);
        EXPECT_EQ(marks, (std::vector<Mark>{{12, "frame"}})) << c.name;
        EXPECT_FALSE(scheduler.AwaitingAnswer()) << c.name;
    }
}

TEST_F(WallClockTest, AStoppedOrFinishedWaitHoldsNothing) {
    std::vector<Mark> marks;
    BeginFrame();
    // The condition is never true and the wall clock does not move, so nothing but Stop can end
    // this wait.
    RoutineHandle handle = scheduler.Start(WaitOnce(WaitForAnswer([] { return false; }, 5.0), marks));
    FinishFrame();
    EXPECT_TRUE(scheduler.AwaitingAnswer());
    scheduler.Stop(handle);
    EXPECT_FALSE(scheduler.AwaitingAnswer());
    EXPECT_TRUE(marks.empty());
}

// ---- Nested routines ----------------------------------------------------------------

Routine Child(std::vector<std::string>& log, bool& childLocalGone, bool fail) {
    Alive local(childLocalGone);
    log.push_back("child start");
    // The child's failure comes after this wait, so the exception is raised in a later phase and
    // not inside the Start call.
    co_await NextFrame();
    if (fail) throw std::runtime_error("child broke");
    log.push_back("child end@" + std::to_string(Time::frameCount));
}

Routine Parent(std::vector<std::string>& log, bool& childLocalGone, bool fail) {
    log.push_back("parent start");
    try {
        // The child runs up to its first wait right here. When it ends or throws, the parent goes
        // on from this line.
        co_await Child(log, childLocalGone, fail);
    } catch (const std::runtime_error& e) {
        log.push_back(std::string("parent caught ") + e.what());
    }
    // Records the frame so that the tests can see that no frame is lost between the child's end
    // and the parent going on.
    log.push_back("parent after@" + std::to_string(Time::frameCount));
    co_await NextFrame();
    log.push_back("parent end@" + std::to_string(Time::frameCount));
}

TEST_F(RoutineTest, AParentGoesOnWhenItsChildEnds) {
    std::vector<std::string> log;
    bool childGone = false;
    BeginFrame();
    scheduler.Start(Parent(log, childGone, false));
    // Start has run the parent and, through its await, the child up to the child's first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    FinishFrame();
    Frames(3);
    // The child ends in frame 2 and the parent continues in that same frame. Its own NextFrame
    // then takes it to frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end@2", "parent after@2",
                                             "parent end@3"}));
    EXPECT_TRUE(childGone);
}

TEST_F(RoutineTest, AnExceptionEscapingAChildIsThrownAtTheParentsAwait) {
    std::vector<std::string> log;
    bool childGone = false;
    // Started before any frame, at frame 0, so the numbers are one lower than in the test above:
    // the child throws in frame 1 and the parent ends in frame 2.
    scheduler.Start(Parent(log, childGone, true));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "parent caught child broke",
                                             "parent after@1", "parent end@2"}));
}

TEST_F(RoutineTest, StoppingTheParentStopsTheChild) {
    std::vector<std::string> log;
    bool childGone = false;
    auto parent = scheduler.Start(Parent(log, childGone, false));
    EXPECT_FALSE(childGone);
    scheduler.Stop(parent);
    // The child's local is already destroyed when Stop returns; no further phase is needed.
    EXPECT_TRUE(childGone);
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_FALSE(scheduler.IsRunning(parent));
}

// ---- Promises -----------------------------------------------------------------------

Routine AwaitValue(Promise<int> promise, std::vector<std::string>& log) {
    log.push_back("waiting");
    // Gives the promise's value directly. The promise is a by-value parameter, so the coroutine
    // keeps its own copy while it waits.
    const int value = co_await promise;
    log.push_back("got " + std::to_string(value) + "@" + test->phase);
}

// A rejection arrives as an ErrorException at the co_await, so it is caught with an ordinary try
// block.
Routine AwaitFailure(Promise<> promise, std::vector<std::string>& log) {
    try {
        co_await promise;
        log.push_back("resolved");
    } catch (const ErrorException& e) {
        log.push_back(e.error().Is<TextError>() ? "rejected: " + e.error().message() : "rejected: other");
    }
}

TEST_F(RoutineTest, AwaitingAPromiseGoesOnAtOnceWhenItSettles) {
    std::vector<std::string> log;
    Promise<int> promise;
    scheduler.Start(AwaitValue(promise, log));
    Frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"waiting"});
    // A name that no scheduler phase uses. Finding it in the log proves that the routine went on
    // inside Resolve and did not wait for a frame.
    phase = "a reply";
    promise.Resolve(9);
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "got 9@a reply"}));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, AwaitingASettledPromiseDoesNotWait) {
    std::vector<std::string> log;
    scheduler.Start(AwaitValue(Promise<int>::Resolved(4), log));
    // No frame has begun, so "between" shows that the routine ran to its end within Start.
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "got 4@between"}));
}

TEST_F(RoutineTest, ARejectionIsThrownInsideTheRoutineAndCountsAsHandled) {
    std::vector<Error> unhandled;
    // The handler refers to the local list, so it is removed again below, before the list goes.
    Promises::SetUnhandledRejectionHandler([&](const Error& e) { unhandled.push_back(e); });
    std::vector<std::string> log;
    {
        Promise<> later;
        scheduler.Start(AwaitFailure(later, log));
        // The first routine is already waiting when its promise is rejected; the second awaits one
        // that was rejected beforehand. The enclosing block releases both promises before the list
        // is checked.
        later.Reject(Error("no network"));
        scheduler.Start(AwaitFailure(Promise<>::Rejected(Error("at once")), log));
    }
    Promises::SetUnhandledRejectionHandler(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"rejected: no network", "rejected: at once"}));
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(RoutineTest, APromiseSettlingAfterTheRoutineWasStoppedIsHarmless) {
    std::vector<std::string> log;
    Promise<int> promise;
    auto handle = scheduler.Start(AwaitValue(promise, log));
    scheduler.Stop(handle);
    // The promise still settles although the routine that waited for it is gone. Nothing may be
    // resumed, so no "got" line appears.
    promise.Resolve(1);

    Promise<int> outlivesScheduler;
    {
        // The same with the scheduler destroyed while its routine waits: the promise settles after
        // both are gone.
        RoutineScheduler local;
        local.Start(AwaitValue(outlivesScheduler, log));
    }
    outlivesScheduler.Resolve(2);
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "waiting"}));
}

// ---- Stopping -----------------------------------------------------------------------

struct Owner : Object {};

// Waits before it counts, so ticks is the number of times it was resumed; Start alone leaves it at
// 0. The flag turns true when its frame is destroyed.
Routine Ticker(int& ticks, bool& gone) {
    Alive local(gone);
    while (true) {
        co_await NextFrame();
        ++ticks;
    }
}

TEST_F(RoutineTest, StopStopAllAndADestroyedOwnerEndRoutinesWithoutResumingThem) {
    auto a = std::make_unique<Owner>();
    auto b = std::make_unique<Owner>();
    int ticksA1 = 0, ticksA2 = 0, ticksB = 0, ticksFree = 0, ticksStopped = 0;
    bool goneA1 = false, goneA2 = false, goneB = false, goneFree = false, goneStopped = false;
    // The second argument is the owner. Two routines share one here, the third has another, and
    // the last two have none.
    scheduler.Start(Ticker(ticksA1, goneA1), a.get());
    scheduler.Start(Ticker(ticksA2, goneA2), a.get());
    scheduler.Start(Ticker(ticksB, goneB), b.get());
    scheduler.Start(Ticker(ticksFree, goneFree));
    auto stopped = scheduler.Start(Ticker(ticksStopped, goneStopped));
    Frames(1);
    EXPECT_EQ(scheduler.Count(), 5u);

    scheduler.Stop(stopped);
    EXPECT_TRUE(goneStopped);
    EXPECT_FALSE(scheduler.IsRunning(stopped));
    scheduler.StopAll(a.get());
    // StopAll destroys the frames before it returns, for both routines of this owner and for no
    // others.
    EXPECT_TRUE(goneA1 && goneA2);
    b.reset();  // dropped at its next phase
    Frames(2);

    EXPECT_EQ(ticksA1, 1);
    EXPECT_EQ(ticksA2, 1);
    EXPECT_EQ(ticksStopped, 1);
    // The owner is checked before resuming, so the routine got no second tick after its owner had
    // gone.
    EXPECT_EQ(ticksB, 1);
    EXPECT_TRUE(goneB);
    // One tick from the first frame and two from the later ones: stopping the others left it
    // alone.
    EXPECT_EQ(ticksFree, 3);
    EXPECT_FALSE(goneFree);
    EXPECT_EQ(scheduler.Count(), 1u);
    scheduler.StopEverything();
    EXPECT_TRUE(goneFree);
}

TEST_F(RoutineTest, ARoutineKeptForASubjectEndsWithEitherObject) {
    auto runner = std::make_unique<Owner>();
    auto subjectA = std::make_unique<Owner>();
    auto subjectB = std::make_unique<Owner>();
    int ticksA = 0, ticksB = 0;
    bool goneA = false, goneB = false;
    // The third argument is the subject, a second object that the routine depends on. Both
    // routines have the same owner and different subjects.
    scheduler.Start(Ticker(ticksA, goneA), runner.get(), subjectA.get());
    scheduler.Start(Ticker(ticksB, goneB), runner.get(), subjectB.get());
    Frames(1);
    scheduler.StopAll(subjectB.get());  // a subject is not an owner: this stops nothing
    subjectA.reset();
    Frames(2);
    EXPECT_EQ(ticksA, 1) << "dropped unresumed once its subject was gone";
    EXPECT_TRUE(goneA);
    // One tick before and two after the StopAll call above, which therefore did not touch it.
    EXPECT_EQ(ticksB, 3);
    // The subject of the second routine is still alive; losing the owner is enough to end it.
    runner.reset();
    Frames(1);
    EXPECT_EQ(ticksB, 3);
    EXPECT_TRUE(goneB);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, ARoutineWhoseSubjectIsAlreadyDestroyedDoesNotRun) {
    struct Doomed : Object {
        void Kill() { MarkDestroyed(); }
    } subject;
    // Marks the object as destroyed while its memory remains valid, so the scheduler can still be
    // handed its address.
    subject.Kill();
    Owner runner;
    std::vector<std::string> log;
    // The promise is already resolved, so a routine that ran at all would have logged within
    // Start. The empty log proves that its body never began, and the returned handle tests as
    // false.
    EXPECT_FALSE(scheduler.Start(AwaitValue(Promise<int>::Resolved(1), log), &runner, &subject));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, AStaleHandleStopsNothing) {
    int ticks = 0;
    bool gone = false;
    auto first = scheduler.Start(Ticker(ticks, gone));
    scheduler.Stop(first);
    auto second = scheduler.Start(Ticker(ticks, gone));  // may reuse the first one's slot
    EXPECT_NE(first, second);
    // The old handle must not reach the routine that now runs, even if both use the same slot.
    scheduler.Stop(first);
    EXPECT_TRUE(scheduler.IsRunning(second));
    EXPECT_FALSE(scheduler.IsRunning(first));
    // A default handle names no routine and is simply reported as not running.
    EXPECT_FALSE(scheduler.IsRunning(RoutineHandle{}));
    scheduler.StopEverything();
    EXPECT_FALSE(scheduler.IsRunning(second));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, ARoutineWhoseOwnerIsAlreadyDestroyedDoesNotRun) {
    struct Doomed : Object {
        void Kill() { MarkDestroyed(); }
    } owner;
    owner.Kill();
    std::vector<std::string> log;
    // The owner is held to the same rule as the subject: once it is destroyed, the routine is
    // refused before its first line.
    EXPECT_FALSE(scheduler.Start(AwaitValue(Promise<int>::Resolved(1), log), &owner));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scheduler.Count(), 0u);
}

// The handle comes by reference, because it is assigned only when Start returns. The first wait
// ensures that it is set before it is used.
Routine StopsItself(RoutineHandle& self, std::vector<std::string>& log, bool& localGone) {
    Alive local(localGone);
    co_await NextFrame();
    test->scheduler.Stop(self);
    // The frame is not torn down under our feet: we run on until the next wait.
    log.push_back(localGone ? "local destroyed early" : "ran on after Stop");
    log.push_back(test->scheduler.IsRunning(self) ? "still running" : "marked stopped");
    // The stop takes effect here: the routine is not resumed from this wait, so the line below is
    // never logged.
    co_await NextFrame();
    log.push_back("resumed after Stop");
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    std::vector<std::string> log;
    bool localGone = false;
    RoutineHandle self;
    self = scheduler.Start(StopsItself(self, log, localGone));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"ran on after Stop", "marked stopped"}));
    EXPECT_TRUE(localGone);
    EXPECT_EQ(scheduler.Count(), 0u);
}

// The list comes by reference, because the second victim is added to it after this routine has
// started.
Routine StopsOthers(std::vector<RoutineHandle>& victims) {
    co_await NextFrame();
    for (auto victim : victims) test->scheduler.Stop(victim);
    test->scheduler.StopEverything();  // includes itself: it ends at its next wait
    co_await NextFrame();
}

TEST_F(RoutineTest, StoppingOtherRoutinesDuringAPhaseIsSafe) {
    int before = 0, after = 0;
    bool goneBefore = false, goneAfter = false;
    std::vector<RoutineHandle> victims;
    // The order of the Start calls matters: routines resume in that order within a phase, so the
    // one that stops the others sits between its two victims.
    victims.push_back(scheduler.Start(Ticker(before, goneBefore)));  // already resumed this phase
    scheduler.Start(StopsOthers(victims));
    victims.push_back(scheduler.Start(Ticker(after, goneAfter)));  // later in the phase: never resumed
    Frames(3);
    EXPECT_EQ(before, 1);
    // Stopped in the very phase in which it was due, before its turn came.
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(goneBefore && goneAfter);
    EXPECT_EQ(scheduler.Count(), 0u);
}

Routine StartsAnother(std::vector<std::string>& log, std::vector<Mark>& marks) {
    co_await NextFrame();
    log.push_back("spawning");
    // The condition is already true, but the routine starts in the middle of the frame phase and
    // must not be resumed by that same pass.
    test->scheduler.Start(WaitOnce(WaitUntil([] { return true; }), marks));
    test->scheduler.Start(WaitOnce(NextFrame(), marks));
    // Asked for during the frame phase, so it resumes at the end of the same frame, frame 1. The
    // wait started after it is therefore due at the end of frame 2.
    co_await WaitForEndOfFrame();
    test->scheduler.Start(WaitOnce(WaitForEndOfFrame(), marks));
}

TEST_F(RoutineTest, RoutinesStartedDuringAPhaseWaitForTheNextOne) {
    std::vector<std::string> log;
    std::vector<Mark> marks;
    scheduler.Start(StartsAnother(log, marks));
    Frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"spawning"});
    // Spawned in frame 1's routine phase and at frame 1's end.
    EXPECT_EQ(marks, (std::vector<Mark>{{2, "frame"}, {2, "frame"}, {2, "end"}}));
}

// ---- Failures -----------------------------------------------------------------------

Routine Throws(int& ticks) {
    co_await NextFrame();
    ++ticks;
    throw std::runtime_error("knife table missing");
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyItsRoutine) {
    // Created before the routines run, so that it receives what the scheduler logs about them.
    CaptureLogSink logSink;
    int thrower = 0, bystander = 0;
    bool gone = false;
    scheduler.Start(Throws(thrower));
    scheduler.Start(Ticker(bystander, gone));
    std::vector<Mark> never;
    // Here the condition throws, not the body of the routine. That has to end the routine and be
    // logged in the same way.
    scheduler.Start(WaitOnce(WaitUntil([]() -> bool { throw std::logic_error("bad predicate"); }), never));
    Frames(3);
    EXPECT_EQ(thrower, 1);
    // One tick in each of the three frames, although another routine failed in the first.
    EXPECT_EQ(bystander, 3);
    EXPECT_TRUE(logSink.Contains(LogLevel::Exception, "knife table missing"));
    EXPECT_TRUE(logSink.Contains(LogLevel::Exception, "bad predicate"));
    // One entry for each failure: the broken condition is not evaluated again in later frames.
    EXPECT_EQ(logSink.Count(LogLevel::Exception), 2u);
    EXPECT_EQ(scheduler.Count(), 1u);
    scheduler.StopEverything();
    EXPECT_TRUE(gone);
}

TEST_F(RoutineTest, AnEmptyRoutineStartsNothing) {
    // Default-constructed, with no coroutine behind it. Start gives back a handle that tests as
    // false and keeps nothing.
    Routine routine;
    EXPECT_FALSE(scheduler.Start(std::move(routine)));
    EXPECT_EQ(scheduler.Count(), 0u);
}

}  // namespace
}  // namespace engine
