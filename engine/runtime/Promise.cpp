/*
 * Settles promises and passes the outcome on, then builds sequences on top of that. A settle
 * records the status first, drops the progress lists and then runs the continuations in order, so
 * code they call already sees a settled promise. Exceptions from continuations and progress
 * listeners are caught and logged, so one cannot stop the others. RunSequence drives pending steps
 * through the same OnSettled path and hands out a single result promise.
 */
#include "engine/runtime/Promise.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Never destroyed: promises released during shutdown may still report.
std::function<void(const Error&)>& UnhandledRejectionHandler() {
    static auto* handler = new std::function<void(const Error&)>();
    return *handler;
}

// Call only from a catch block: the bare throw re-raises the current exception to learn its type,
// and with none it would terminate.
void LogCallbackException(const char* where) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Exception(std::string(where) + ": unknown exception");
    }
}

}  // namespace

void Promises::SetUnhandledRejectionHandler(std::function<void(const Error&)> handler) {
    UnhandledRejectionHandler() = std::move(handler);
}

void Promises::ReportUnhandledRejection(const Error& error) noexcept {
    try {
        if (auto& handler = UnhandledRejectionHandler()) {
            handler(error);
        } else {
            Log::Error("Unhandled promise rejection: " +
                       (error.empty() ? std::string("no error") : error.message()));
        }
    } catch (...) {
        LogCallbackException("Unhandled rejection handler");
    }
}

namespace detail {

// A promise dropped while pending reports nothing.
PromiseCore::~PromiseCore() {
    if (status_ == PromiseStatus::Rejected && !handled_) Promises::ReportUnhandledRejection(error_);
}

void PromiseCore::Reject(Error error) {
    if (!pending()) return;
    error_ = std::move(error);
    Settle(PromiseStatus::Rejected);
}

void PromiseCore::Settle(PromiseStatus status) {
    status_ = status;
    // Progress ends with the promise; drop what the listeners hold.
    progressListeners_.clear();
    progressChildren_.clear();
    RunContinuations();
}

void PromiseCore::RunContinuations() {
    draining_ = true;
    // Continuations attached meanwhile are appended, so attachment order holds.
    for (size_t i = 0; i < continuations_.size(); ++i) {
        // Moved out first, since a continuation may attach another and make the vector reallocate
        // under it.
        auto next = std::move(continuations_[i]);
        try {
            next(*this);
        } catch (...) {
            LogCallbackException("Promise continuation");
        }
    }
    continuations_.clear();
    draining_ = false;
}

void PromiseCore::OnSettled(Continuation next) {
    // Set even while pending, so a rejection that comes later is not reported by the destructor.
    handled_ = true;
    if (pending() || draining_) {
        continuations_.push_back(std::move(next));
        return;
    }
    try {
        next(*this);
    } catch (...) {
        LogCallbackException("Promise continuation");
    }
}

void PromiseCore::OnProgress(ProgressListener listener) {
    if (pending()) progressListeners_.push_back(std::move(listener));
}

// Held weakly, so this list does not keep a derived promise alive.
void PromiseCore::ForwardProgressTo(std::weak_ptr<PromiseCore> child) {
    if (pending()) progressChildren_.push_back(std::move(child));
}

void PromiseCore::ReportProgress(float progress) {
    if (!pending()) return;
    progress_ = progress;
    // By index, on a copy: listeners may attach more listeners (they hear the next report).
    const size_t listeners = progressListeners_.size();
    // A listener may settle the promise, which clears the list; checking pending() again stops the
    // loop before it indexes the emptied vector.
    for (size_t i = 0; i < listeners && pending(); ++i) {
        auto listener = progressListeners_[i];
        try {
            listener(progress);
        } catch (...) {
            LogCallbackException("Promise progress listener");
        }
    }
    const size_t children = progressChildren_.size();
    for (size_t i = 0; i < children && pending(); ++i) {
        if (auto child = progressChildren_[i].lock()) child->ReportProgress(progress);
    }
}

// ---- Sequence ---------------------------------------------------------------------

namespace {

struct SequenceRun {
    std::vector<std::function<Promise<>()>> steps;
    size_t next = 0;
    Promise<> result;
};

// next already counts the finished step: after the first of four it reports 1/4 = 0.25. The last
// step reports nothing, since the result resolves right after.
void StepDone(const std::shared_ptr<SequenceRun>& run) {
    if (run->next < run->steps.size()) {
        run->result.ReportProgress(float(run->next) / float(run->steps.size()));
    }
}

// Runs steps while they finish at once; a pending step continues the run when it settles.
void Advance(const std::shared_ptr<SequenceRun>& run) {
    while (run->next < run->steps.size()) {
        std::optional<Promise<>> step;
        try {
            step.emplace(run->steps[run->next++]());
        } catch (...) {
            return run->result.Reject(Error::FromCurrentException());
        }
        auto& core = *PromiseAccess::State(*step);
        if (core.pending()) {
            // The continuation shares ownership of the run, so the sequence goes on even if the
            // caller dropped the result.
            core.OnSettled([run](PromiseCore& settled) {
                if (settled.status() == PromiseStatus::Rejected) return run->result.Reject(settled.error());
                StepDone(run);
                Advance(run);
            });
            return;
        }
        // The outcome is read directly, so without this a rejected step would also be reported as
        // unhandled when its last handle goes away.
        core.MarkHandled();
        if (core.status() == PromiseStatus::Rejected) return run->result.Reject(core.error());
        StepDone(run);
    }
    // An empty list gets here at once and resolves.
    run->result.Resolve();
}

}  // namespace

Promise<> RunSequence(std::vector<std::function<Promise<>()>> steps) {
    auto run = std::make_shared<SequenceRun>();
    run->steps = std::move(steps);
    Advance(run);
    return run->result;
}

}  // namespace detail
}  // namespace engine
