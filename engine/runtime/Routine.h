#pragma once
// Routines: C++20 coroutines that a RoutineScheduler resumes in the frame's phases.
//
//   Routine Blink(Ref<Renderer> renderer) {
//       while (renderer) { renderer->SetEnabled(!renderer->enabled()); co_await WaitForSeconds(0.5f); }
//   }
//   RoutineScheduler::Main().Start(Blink(renderer), this);   // or behaviour->StartRoutine(...)
//
// A routine is created suspended; Start runs it at once up to its first wait. It may wait for:
//   WaitForSeconds(t)          game time (Time::time); stands still while timeScale is 0
//   WaitForSecondsRealtime(t)  real time (Time::realtimeSinceStartup)
//   WaitForSecondsWallClock(t) the machine's clock (Time::WallClock), simulated in no run
//   WaitForAnswer(pred, t)     an outside service (network, advertising id): goes on once the
//                              predicate is true or t seconds of wall clock have passed; a
//                              headless runner holds its frames meanwhile (AwaitingAnswer)
//   WaitForFixedUpdate()       the next fixed step (RunFixedStep)
//   NextFrame()                the routine phase (RunFrame) of the next frame
//   WaitForEndOfFrame()        the next end of frame (RunEndOfFrame)
//   WaitUntil(pred), WaitWhile(pred)  any callable giving bool, checked in each RunFrame
//   another Routine            runs it as a child: the parent goes on once the child ends,
//                              stopping the parent stops the child, and an exception
//                              escaping the child is rethrown at the parent's co_await
//   a Promise<T> / Promise<>   goes on synchronously when it settles, with its value; a
//                              rejection is thrown inside the routine (Error::Throw: the
//                              wrapped exception, or an ErrorException carrying the Error)
// Waits checked in RunFrame (frame, seconds, conditions) are first checked in the frame
// after the one they began in (frames are told apart by Time::frameCount).
// An exception escaping a routine is logged (Log::Exception) and ends that routine only.
// Write routines as functions or member functions: a lambda coroutine's captures die
// with the lambda object, usually before the routine ends.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Time.h"

namespace engine {

class Routine;
class RoutineScheduler;

// Names one started routine. A plain id: after the routine ends it reads as not running.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) = default;
};

namespace detail {

enum class WaitKind : uint8_t {
    None,
    FixedStep,
    NextFrame,
    GameTime,
    RealTime,
    WallClock,
    Answer,
    Condition,
    EndOfFrame,
    External
};

// What a suspended routine waits for; the scheduler stamps it with the frame or step it began in.
struct WaitCondition {
    WaitKind kind = WaitKind::None;
    double until = 0;               // GameTime, RealTime, WallClock, Answer: the clock value to reach
    bool (*test)(void*) = nullptr;  // Condition, Answer: goes on once test(context) is true
    void* context = nullptr;
    uint64_t stamp = 0;
};

// Base of the waits a routine can co_await.
struct RoutineWait {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

class RoutinePromise;

struct ChildAwaiter {
    std::coroutine_handle<RoutinePromise> child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
    void await_resume() const;  // rethrows what escaped the child
};

template <class T>
class PromiseAwaiter {
public:
    explicit PromiseAwaiter(Promise<T> promise) : promise_(std::move(promise)) {}
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<RoutinePromise> frame) const;
    T await_resume() const;

private:
    Promise<T> promise_;
};

// The coroutine promise of Routine. Only routine waits, routines and promises can be awaited.
class RoutinePromise {
public:
    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct Final {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
                auto parent = self.promise().parent_;
                return parent ? parent : std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        return Final{};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception_ = std::current_exception(); }

    template <class W>
    requires std::is_base_of_v<RoutineWait, std::remove_cvref_t<W>> std::remove_cvref_t<W> await_transform(
        W&& wait) {
        return std::forward<W>(wait);
    }
    ChildAwaiter await_transform(Routine&& child) noexcept;
    ChildAwaiter await_transform(Routine& child) noexcept;
    template <class T>
    PromiseAwaiter<T> await_transform(const Promise<T>& promise) {
        return PromiseAwaiter<T>(promise);
    }

    // Coroutine frames come from size-classed free lists, so a level that starts a routine
    // for every throw allocates nothing once it has warmed up. Main thread only.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    // Called by the waits: the scheduler resumes `frame` once `wait` is met.
    void Park(std::coroutine_handle<> frame, const WaitCondition& wait);
    // Parks `frame` until `promise` settles.
    void ParkOnPromise(std::coroutine_handle<> frame, PromiseCore& promise);

private:
    friend class engine::RoutineScheduler;
    friend struct ChildAwaiter;
    RoutineScheduler* scheduler_ = nullptr;
    RoutineHandle task_;
    std::coroutine_handle<> parent_;  // the routine awaiting this one, if it is a child
    std::exception_ptr exception_;
};

}  // namespace detail

// The return type of a routine. Owns its coroutine until a scheduler (or a parent routine) runs it.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }  // false once handed to a scheduler

private:
    friend class RoutineScheduler;
    friend class detail::RoutinePromise;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

// ---- Waits --------------------------------------------------------------------------

// Game seconds (Time::time); stands still while timeScale is 0.
class WaitForSeconds : public detail::RoutineWait {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const;

private:
    float seconds_;
};

// Real seconds (Time::realtimeSinceStartup); goes on while the game is paused.
class WaitForSecondsRealtime : public detail::RoutineWait {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const;

private:
    float seconds_;
};

// Seconds of the machine's clock (Time::WallClock), also in headless runs on simulated time.
class WaitForSecondsWallClock : public detail::RoutineWait {
public:
    explicit WaitForSecondsWallClock(float seconds) : seconds_(seconds) {}
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const;

private:
    float seconds_;
};

// An answer from outside the game: goes on in the first routine phase, from the next frame on,
// where the predicate is true or `timeoutSeconds` of wall clock have passed since the wait began.
// While it waits, RoutineScheduler::AwaitingAnswer tells a headless runner to hold its frames, so
// simulated time does not run past a service that answers in real time.
template <class F>
class WaitForAnswer : public detail::RoutineWait {
public:
    WaitForAnswer(F predicate, double timeoutSeconds) : predicate_(std::move(predicate)), timeout_(timeoutSeconds) {}
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) {
        frame.promise().Park(frame, {.kind = detail::WaitKind::Answer,
                                     .until = Time::WallClock() + timeout_,
                                     .test = &Test,
                                     .context = this});
    }

private:
    static bool Test(void* self) { return static_cast<bool>(static_cast<WaitForAnswer*>(self)->predicate_()); }
    F predicate_;
    double timeout_;
};

// The next fixed step, after physics.
struct WaitForFixedUpdate : detail::RoutineWait {
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const;
};

// The routine phase of the next frame.
struct NextFrame : detail::RoutineWait {
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const;
};

// The end of this frame, after rendering (of the next frame when already there).
struct WaitForEndOfFrame : detail::RoutineWait {
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const;
};

// Goes on in the first routine phase, from the next frame on, where the predicate is true.
template <class F>
class WaitUntil : public detail::RoutineWait {
public:
    explicit WaitUntil(F predicate) : predicate_(std::move(predicate)) {}
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) {
        frame.promise().Park(frame, {.kind = detail::WaitKind::Condition, .test = &Test, .context = this});
    }

private:
    static bool Test(void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->predicate_()); }
    F predicate_;
};

// Goes on in the first routine phase, from the next frame on, where the predicate is false.
template <class F>
class WaitWhile : public detail::RoutineWait {
public:
    explicit WaitWhile(F predicate) : predicate_(std::move(predicate)) {}
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) {
        frame.promise().Park(frame, {.kind = detail::WaitKind::Condition, .test = &Test, .context = this});
    }

private:
    static bool Test(void* self) { return !static_cast<WaitWhile*>(self)->predicate_(); }
    F predicate_;
};

// ---- Scheduler ----------------------------------------------------------------------

// Runs routines. Steady state allocates nothing: a waiting routine costs a check per phase.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();  // stops every routine
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The global runner the Player drives; behaviours start their routines here.
    static RoutineScheduler& Main();

    // Runs the routine at once up to its first wait. Once owner is destroyed the
    // routine is dropped without being resumed. An empty or finished routine gives {}.
    RoutineHandle Start(Routine routine, const Object* owner = nullptr);
    // Also dropped, unresumed, once `subject` is destroyed: a routine kept by one object (the
    // global runner) that works on another. StopAll(owner) stops it; StopAll(subject) does not.
    RoutineHandle Start(Routine routine, const Object* owner, const Object* subject);
    // A routine stopped while it runs (it stopped itself, or something it called did)
    // runs on to its next wait and ends there.
    void Stop(RoutineHandle routine);
    void StopAll(const Object* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle routine) const;
    size_t Count() const;
    // True while a routine waits for an outside answer (WaitForAnswer) that has not come and
    // whose time-out has not run out; headless runners sleep rather than step then.
    bool AwaitingAnswer() const;

    // Phases, called by the Player. Each resumes a routine at most once, and never
    // one started during that same phase.
    void RunFixedStep();   // after each physics step: WaitForFixedUpdate
    void RunFrame();       // after Update: NextFrame, seconds, real seconds, conditions
    void RunEndOfFrame();  // after rendering: WaitForEndOfFrame

private:
    friend class detail::RoutinePromise;
    struct Impl;
    std::shared_ptr<Impl> impl_;  // shared so promise callbacks can tell the scheduler is gone
};

// ---- Implementation -----------------------------------------------------------------

namespace detail {

inline ChildAwaiter RoutinePromise::await_transform(Routine&& child) noexcept {
    return {child.handle_};
}
inline ChildAwaiter RoutinePromise::await_transform(Routine& child) noexcept {
    return {child.handle_};
}

template <class T>
bool PromiseAwaiter<T>::await_ready() const {
    auto& state = *PromiseAccess::State(promise_);
    if (state.pending()) return false;
    state.MarkHandled();  // the routine sees the outcome, so a rejection is handled
    return true;
}

template <class T>
void PromiseAwaiter<T>::await_suspend(std::coroutine_handle<RoutinePromise> frame) const {
    frame.promise().ParkOnPromise(frame, *PromiseAccess::State(promise_));
}

template <class T>
T PromiseAwaiter<T>::await_resume() const {
    if (promise_.IsRejected()) promise_.error().Throw();
    if constexpr (!std::is_void_v<T>) return promise_.value();
}

}  // namespace detail
}  // namespace engine
