#pragma once
// Promise<T> and Promise<> (= Promise<void>): a result that arrives later, or an Error.
//
// - Main thread only: nothing here locks. Work on other threads settles a promise
//   by posting to MainThreadDispatcher.
// - A handle is cheap to copy; copies share one state. A promise settles once: the
//   first Resolve or Reject wins, later calls are ignored. T must be copyable: every
//   continuation sees the value.
// - Continuations run synchronously: when the promise settles, or at once when
//   attached to a settled one, always in the order they were attached.
// - Then, Catch and Finally return a new promise. The continuation's value resolves
//   it; a returned promise settles it when that one settles; a thrown exception
//   rejects it (an ErrorException gives back its Error, anything else is wrapped).
//   A rejection skips Then and passes down the chain to the next Catch; Catch<E>
//   handles only errors of type E.
// - Then(owner, ...) binds the continuation to an Object, like Event::Subscribe(owner, ...):
//   once the owner is destroyed it does not run, and the promise Then gave never settles.
// - Unhandled rejections: a rejected promise nothing was ever attached to (no Then,
//   Catch, Finally, Done, co_await, All, Race or Sequence) reports its Error to the
//   hook when its last handle goes away; Done reports a rejection reaching it at once.
//   So a chain reports once, from its end. Not judged at rejection time because
//   `Promise<>::Rejected(e).Catch(...)` and `return Promise<>::Rejected(e)` from a
//   continuation are rejected before anything can be attached.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Error.h"

namespace engine {

enum class PromiseStatus { Pending, Resolved, Rejected };

template <class T = void>
class Promise;

// The global hook for rejections nobody handled. Without a handler they are logged as errors.
class Promises {
public:
    static void SetUnhandledRejectionHandler(std::function<void(const Error&)> handler);
    static void ReportUnhandledRejection(const Error& error) noexcept;
};

namespace detail {

struct Unit {};
template <class T>
using PromiseValue = std::conditional_t<std::is_void_v<T>, Unit, T>;

// The untyped half of a promise's shared state.
class PromiseCore {
public:
    using Continuation = std::function<void(PromiseCore&)>;
    using ProgressListener = std::function<void(float)>;

    PromiseCore() = default;
    PromiseCore(const PromiseCore&) = delete;
    PromiseCore& operator=(const PromiseCore&) = delete;
    virtual ~PromiseCore();  // reports an unhandled rejection

    PromiseStatus status() const { return status_; }
    bool pending() const { return status_ == PromiseStatus::Pending; }
    const Error& error() const { return error_; }
    float progress() const { return progress_; }

    void Reject(Error error);
    void ReportProgress(float progress);
    // Runs `next` once settled (at once if settled already); counts as handling a rejection.
    void OnSettled(Continuation next);
    void OnProgress(ProgressListener listener);
    void ForwardProgressTo(std::weak_ptr<PromiseCore> child);
    // For readers that look at a settled promise directly instead of attaching to it.
    void MarkHandled() { handled_ = true; }

protected:
    void Settle(PromiseStatus status);  // the derived state has stored its value

private:
    void RunContinuations();

    PromiseStatus status_ = PromiseStatus::Pending;
    bool handled_ = false;
    bool draining_ = false;
    float progress_ = 0;
    Error error_;
    std::vector<Continuation> continuations_;
    std::vector<ProgressListener> progressListeners_;
    std::vector<std::weak_ptr<PromiseCore>> progressChildren_;
};

template <class T>
class PromiseState final : public PromiseCore {
public:
    void Resolve(PromiseValue<T> value) {
        if (!pending()) return;
        value_.emplace(std::move(value));
        Settle(PromiseStatus::Resolved);
    }
    const PromiseValue<T>& value() const { return *value_; }

private:
    std::optional<PromiseValue<T>> value_;
};

// The promise a continuation's result turns into: void -> Promise<>, U -> Promise<U>, Promise<U> -> itself.
template <class R>
struct PromiseOfT {
    using type = Promise<R>;
};
template <>
struct PromiseOfT<void> {
    using type = Promise<>;
};
template <class U>
struct PromiseOfT<Promise<U>> {
    using type = Promise<U>;
};
template <class R>
using PromiseOf = typename PromiseOfT<std::remove_cvref_t<R>>::type;

template <class R>
inline constexpr bool isPromise = false;
template <class U>
inline constexpr bool isPromise<Promise<U>> = true;

template <class T>
struct AllOf {
    using type = Promise<std::vector<T>>;
};
template <>
struct AllOf<void> {
    using type = Promise<>;
};

// Calls f with the resolved value, or with nothing when T is void or f takes nothing.
template <class T, class F>
decltype(auto) CallWithValue(F& f, const PromiseState<T>& state) {
    if constexpr (std::is_void_v<T>) {
        return f();
    } else if constexpr (std::is_invocable_v<F&, const T&>) {
        return f(state.value());
    } else {
        return f();
    }
}
template <class T, class F>
using ValueCallResult =
    decltype(CallWithValue<T>(std::declval<F&>(), std::declval<const PromiseState<T>&>()));

// Lets engine code that builds on promises (routines) reach the shared state.
struct PromiseAccess {
    template <class T>
    static const std::shared_ptr<PromiseState<T>>& State(const Promise<T>& promise) {
        return promise.state_;
    }
    template <class T>
    static void Pipe(const Promise<T>& from, const Promise<T>& to) {
        from.Pipe(to);
    }
};

}  // namespace detail

template <class T>
class Promise {
public:
    using Value = detail::PromiseValue<T>;
    using State = detail::PromiseState<T>;

    // A new pending promise. Handles are never empty: moving copies.
    Promise() : state_(std::make_shared<State>()) {}
    Promise(const Promise&) = default;
    Promise& operator=(const Promise&) = default;

    static Promise Resolved() requires std::is_void_v<T>;
    static Promise Resolved(Value value) requires(!std::is_void_v<T>);
    static Promise Rejected(Error error = {});

    // Settling: the first call wins, later ones are ignored.
    void Resolve() const requires std::is_void_v<T> { Keep()->Resolve({}); }
    void Resolve(Value value) const requires(!std::is_void_v<T>) { Keep()->Resolve(std::move(value)); }
    void Reject(Error error = {}) const { Keep()->Reject(std::move(error)); }
    // Tells Progress listeners and derived promises how far a pending promise got; ignored once settled.
    void ReportProgress(float progress) const { Keep()->ReportProgress(progress); }

    PromiseStatus status() const { return state_->status(); }
    bool IsPending() const { return status() == PromiseStatus::Pending; }
    bool IsResolved() const { return status() == PromiseStatus::Resolved; }
    bool IsRejected() const { return status() == PromiseStatus::Rejected; }
    const Value& value() const  // only once resolved
        requires(!std::is_void_v<T>) {
        return state_->value();
    }
    const Error& error() const { return state_->error(); }  // empty unless rejected
    float progress() const { return state_->progress(); }   // the last one reported

    // f takes the value (or nothing) and returns nothing, a value or a promise.
    template <class F>
    auto Then(F onResolved) const;
    // onRejected takes const Error& and returns the same kind of result as onResolved.
    template <class F, class G>
    auto Then(F onResolved, G onRejected) const;
    // As Then(f) and Then(f, g), but nothing runs once owner is destroyed (a null owner binds nothing).
    template <class O, class F>
    requires std::is_base_of_v<Object, O>
    auto Then(O* owner, F onResolved) const;
    template <class O, class F, class G>
    requires std::is_base_of_v<Object, O>
    auto Then(O* owner, F onResolved, G onRejected) const;
    // f takes const Error& and returns nothing (-> Promise<>), the value or a promise of it (-> Promise<T>).
    template <class F>
    requires std::is_invocable_v<F&, const Error&>
    auto Catch(F onRejected) const;
    // Handles only errors of type E (f takes const E&); others pass through.
    template <class E, class F>
    auto Catch(F onRejected) const;
    // f takes nothing; runs on either outcome, then the outcome passes through.
    template <class F>
    Promise Finally(F onSettled) const;
    // Ends a chain: f gets the value; a rejection reaching here goes to the unhandled-rejection hook.
    template <class F>
    void Done(F onResolved) const;
    void Done() const;
    // f takes the progress (float); returns this promise for chaining.
    template <class F>
    Promise Progress(F listener) const;

    // Resolves when all resolve (with the values in list order); the first rejection rejects it.
    static typename detail::AllOf<T>::type All(std::vector<Promise> promises);
    // Settles like the first of them to settle. An empty list rejects at once (it would never settle).
    static Promise Race(std::vector<Promise> promises);
    // Runs each step once the previous one resolved; the first rejection stops the sequence.
    static Promise<> Sequence(std::vector<std::function<Promise<>()>> steps) requires std::is_void_v<T>;

    friend bool operator==(const Promise& a, const Promise& b) { return a.state_ == b.state_; }

private:
    template <class>
    friend class Promise;
    friend struct detail::PromiseAccess;

    // Keeps the state alive while it settles, even if a continuation drops this handle.
    std::shared_ptr<State> Keep() const { return state_; }
    // A new promise settled by body(thisState, child) once this settles; progress flows down.
    template <class Out, class Body>
    Out Derive(Body body) const;
    // Settles target the way this settles.
    void Pipe(const Promise& target) const;
    // Then, skipped once life (when given) has ended; the child then never settles.
    template <class F>
    auto ThenWhile(std::shared_ptr<ObjectState> life, F onResolved) const;
    template <class F, class G>
    auto ThenWhile(std::shared_ptr<ObjectState> life, F onResolved, G onRejected) const;

    std::shared_ptr<State> state_;
};

namespace detail {

Promise<> RunSequence(std::vector<std::function<Promise<>()>> steps);

template <class T, class U>
void CopyOutcome(const PromiseState<T>& from, const Promise<U>& to) {
    if (from.status() == PromiseStatus::Rejected) {
        to.Reject(from.error());
    } else if constexpr (std::is_void_v<U>) {
        to.Resolve();
    } else {
        to.Resolve(from.value());
    }
}

// Settles child with what call() gives: nothing, a value, a promise (later), or a thrown exception.
template <class U, class Call>
void SettleWith(const Promise<U>& child, Call&& call) {
    using R = std::remove_cvref_t<std::invoke_result_t<Call&>>;
    if constexpr (std::is_void_v<R>) {
        try {
            call();
        } catch (...) {
            child.Reject(Error::FromCurrentException());
            return;
        }
        child.Resolve();
    } else {
        std::optional<R> result;
        try {
            result.emplace(call());
        } catch (...) {
            child.Reject(Error::FromCurrentException());
            return;
        }
        if constexpr (isPromise<R>) {
            PromiseAccess::Pipe(*result, child);
        } else {
            child.Resolve(std::move(*result));
        }
    }
}

// Collects the values of Promise<T>::All in list order.
template <class T>
struct AllRun {
    typename AllOf<T>::type result;
    std::vector<std::optional<PromiseValue<T>>> values;
    size_t remaining = 0;

    void Take(size_t index, const PromiseState<T>& settled) {
        if (!result.IsPending()) return;
        if (settled.status() == PromiseStatus::Rejected) return result.Reject(settled.error());
        values[index].emplace(settled.value());
        if (--remaining == 0) return Finish();
        result.ReportProgress(float(values.size() - remaining) / float(values.size()));
    }
    void Finish() {
        if constexpr (std::is_void_v<T>) {
            result.Resolve();
        } else {
            std::vector<T> all;
            all.reserve(values.size());
            for (auto& value : values) all.push_back(std::move(*value));
            result.Resolve(std::move(all));
        }
    }
};

}  // namespace detail

// ---- Implementation ---------------------------------------------------------------

template <class T>
Promise<T> Promise<T>::Resolved() requires std::is_void_v<T> {
    Promise promise;
    promise.Resolve();
    return promise;
}

template <class T>
Promise<T> Promise<T>::Resolved(Value value) requires(!std::is_void_v<T>) {
    Promise promise;
    promise.Resolve(std::move(value));
    return promise;
}

template <class T>
Promise<T> Promise<T>::Rejected(Error error) {
    Promise promise;
    promise.Reject(std::move(error));
    return promise;
}

template <class T>
template <class Out, class Body>
Out Promise<T>::Derive(Body body) const {
    Out child;
    state_->ForwardProgressTo(child.state_);
    state_->OnSettled([child, body = std::move(body)](detail::PromiseCore& core) mutable {
        body(static_cast<const State&>(core), child);
    });
    return child;
}

template <class T>
void Promise<T>::Pipe(const Promise& target) const {
    state_->ForwardProgressTo(target.state_);
    state_->OnSettled([target](detail::PromiseCore& core) {
        detail::CopyOutcome(static_cast<const State&>(core), target);
    });
}

template <class T>
template <class F>
auto Promise<T>::Then(F onResolved) const {
    return ThenWhile(nullptr, std::move(onResolved));
}

template <class T>
template <class F, class G>
auto Promise<T>::Then(F onResolved, G onRejected) const {
    return ThenWhile(nullptr, std::move(onResolved), std::move(onRejected));
}

template <class T>
template <class O, class F>
requires std::is_base_of_v<Object, O>
auto Promise<T>::Then(O* owner, F onResolved) const {
    return ThenWhile(LifetimeOf(owner), std::move(onResolved));
}

template <class T>
template <class O, class F, class G>
requires std::is_base_of_v<Object, O>
auto Promise<T>::Then(O* owner, F onResolved, G onRejected) const {
    return ThenWhile(LifetimeOf(owner), std::move(onResolved), std::move(onRejected));
}

template <class T>
template <class F>
auto Promise<T>::ThenWhile(std::shared_ptr<ObjectState> life, F onResolved) const {
    using Out = detail::PromiseOf<detail::ValueCallResult<T, F>>;
    return Derive<Out>(
        [life = std::move(life), f = std::move(onResolved)](const State& settled, const Out& child) mutable {
            if (life && !life->alive) return;
            if (settled.status() == PromiseStatus::Resolved) {
                detail::SettleWith(child, [&] { return detail::CallWithValue(f, settled); });
            } else {
                child.Reject(settled.error());
            }
        });
}

template <class T>
template <class F, class G>
auto Promise<T>::ThenWhile(std::shared_ptr<ObjectState> life, F onResolved, G onRejected) const {
    using Out = detail::PromiseOf<detail::ValueCallResult<T, F>>;
    static_assert(std::is_same_v<Out, detail::PromiseOf<std::invoke_result_t<G&, const Error&>>>,
                  "both continuations of Then must give the same kind of result");
    return Derive<Out>([life = std::move(life), f = std::move(onResolved), g = std::move(onRejected)](
                           const State& settled, const Out& child) mutable {
        if (life && !life->alive) return;
        if (settled.status() == PromiseStatus::Resolved) {
            detail::SettleWith(child, [&] { return detail::CallWithValue(f, settled); });
        } else {
            detail::SettleWith(child, [&] { return g(settled.error()); });
        }
    });
}

template <class T>
template <class F>
requires std::is_invocable_v<F&, const Error&>
auto Promise<T>::Catch(F onRejected) const {
    using Out = detail::PromiseOf<std::invoke_result_t<F&, const Error&>>;
    static_assert(std::is_same_v<Out, Promise<>> || std::is_same_v<Out, Promise>,
                  "Catch gives nothing, the promise's value type or a promise of it");
    return Derive<Out>([f = std::move(onRejected)](const State& settled, const Out& child) mutable {
        if (settled.status() == PromiseStatus::Resolved) {
            detail::CopyOutcome(settled, child);
        } else {
            detail::SettleWith(child, [&] { return f(settled.error()); });
        }
    });
}

template <class T>
template <class E, class F>
auto Promise<T>::Catch(F onRejected) const {
    static_assert(std::is_base_of_v<ErrorBase, E>, "Catch<E> takes an error type derived from ErrorBase");
    using Out = detail::PromiseOf<std::invoke_result_t<F&, const E&>>;
    static_assert(std::is_same_v<Out, Promise<>> || std::is_same_v<Out, Promise>,
                  "Catch gives nothing, the promise's value type or a promise of it");
    return Derive<Out>([f = std::move(onRejected)](const State& settled, const Out& child) mutable {
        const E* error =
            settled.status() == PromiseStatus::Rejected ? settled.error().template As<E>() : nullptr;
        if (error) {
            detail::SettleWith(child, [&] { return f(*error); });
        } else {
            detail::CopyOutcome(settled, child);
        }
    });
}

template <class T>
template <class F>
Promise<T> Promise<T>::Finally(F onSettled) const {
    return Derive<Promise>([f = std::move(onSettled)](const State& settled, const Promise& child) mutable {
        try {
            f();
        } catch (...) {
            child.Reject(Error::FromCurrentException());
            return;
        }
        detail::CopyOutcome(settled, child);
    });
}

template <class T>
template <class F>
void Promise<T>::Done(F onResolved) const {
    state_->OnSettled([f = std::move(onResolved)](detail::PromiseCore& core) mutable {
        auto& settled = static_cast<const State&>(core);
        if (settled.status() == PromiseStatus::Rejected) {
            Promises::ReportUnhandledRejection(settled.error());
            return;
        }
        try {
            detail::CallWithValue(f, settled);
        } catch (...) {
            Promises::ReportUnhandledRejection(Error::FromCurrentException());
        }
    });
}

template <class T>
void Promise<T>::Done() const {
    Done([] {});
}

template <class T>
template <class F>
Promise<T> Promise<T>::Progress(F listener) const {
    state_->OnProgress(std::move(listener));
    return *this;
}

template <class T>
typename detail::AllOf<T>::type Promise<T>::All(std::vector<Promise> promises) {
    auto run = std::make_shared<detail::AllRun<T>>();
    run->values.resize(promises.size());
    run->remaining = promises.size();
    auto result = run->result;
    if (promises.empty()) run->Finish();
    for (size_t i = 0; i < promises.size(); ++i) {
        promises[i].state_->OnSettled(
            [run, i](detail::PromiseCore& core) { run->Take(i, static_cast<const State&>(core)); });
    }
    return result;
}

template <class T>
Promise<T> Promise<T>::Race(std::vector<Promise> promises) {
    Promise result;
    if (promises.empty()) result.Reject(Error("Race of an empty list of promises"));
    for (auto& promise : promises) {
        // Only the first outcome counts: settling a settled promise is ignored.
        promise.state_->OnSettled([result](detail::PromiseCore& core) {
            detail::CopyOutcome(static_cast<const State&>(core), result);
        });
    }
    return result;
}

template <class T>
Promise<> Promise<T>::Sequence(std::vector<std::function<Promise<>()>> steps) requires std::is_void_v<T> {
    return detail::RunSequence(std::move(steps));
}

}  // namespace engine
