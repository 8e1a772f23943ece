/*
 * Keeps suspended coroutines in a table of reusable slots and resumes them when the condition they
 * parked on is met. Start moves a coroutine into a slot and runs it; a wait then goes through
 * RoutinePromise::Park, which records the innermost frame and a stamped condition in the root's
 * slot. The Run methods walk the ids in start order, test the conditions and resume what is due,
 * while a settling promise resumes its routine directly. Resumed code may start or stop routines
 * and so grow the slot table, which is why ids and indices are kept rather than slot pointers.
 */
#include "engine/runtime/Routine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

enum class Phase { FixedStep, Frame, EndOfFrame };

// An id is a slot index and the slot's generation, so a stale id never names a newer routine.
uint64_t MakeId(uint32_t index, uint32_t generation) {
    // Generations start at 1 and skip 0 when they wrap, so no started routine gets id 0, the value
    // of an empty handle. Slot 3 in generation 2 gives 0x200000003.
    return (uint64_t(generation) << 32) | index;
}
uint32_t IndexOf(uint64_t id) {
    return uint32_t(id);
}
uint32_t GenerationOf(uint64_t id) {
    return uint32_t(id >> 32);
}

// Rethrowing is the way to get at the type behind an exception_ptr; what does not derive from
// std::exception has no text to log.
void LogRoutineException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Exception("Routine ended by an unknown exception");
    }
}

}  // namespace

struct RoutineScheduler::Impl {
    struct Slot {
        uint32_t generation = 1;
        bool live = false;
        bool running = false;        // its frames are on the stack: never destroy them now
        bool stopRequested = false;  // stopped while running; destroyed at its next wait
        std::coroutine_handle<detail::RoutinePromise> root;
        std::coroutine_handle<> waiting;  // the innermost frame, the one parked on `wait`
        // A shared token rather than the object itself, so `alive` can still be read after the
        // object is gone.
        std::shared_ptr<ObjectState> owner;
        std::shared_ptr<ObjectState> subject;  // what it works on; it ends with that too
        detail::WaitCondition wait;
        // A null owner or subject sets no limit: a routine started with neither is never orphaned.
        bool Orphaned() const { return (owner && !owner->alive) || (subject && !subject->alive); }
    };

    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;  // capacity kept at slots' capacity, so freeing never allocates
    std::vector<uint64_t> order;      // ids in start order; entries of ended routines go at Compact
    size_t live = 0;                  // started, not ended, not asked to stop
    // Counts the ids in `order` whose slot was retired: Destroy adds one, Compact clears them all.
    size_t staleEntries = 0;
    int walking = 0;  // > 0 while something walks `order` by index
    // Both counters go up before their phase runs, and serve as stamps that tell a wait begun in
    // this phase from an older one.
    uint64_t fixedSteps = 0;
    uint64_t endsOfFrame = 0;

    // The pointer holds only until `slots` grows, so look the slot up again after running a
    // routine or a predicate.
    Slot* Find(uint64_t id) {
        const uint32_t index = IndexOf(id);
        if (index >= slots.size()) return nullptr;
        Slot& slot = slots[index];
        return slot.live && slot.generation == GenerationOf(id) ? &slot : nullptr;
    }

    RoutineHandle Add(std::coroutine_handle<detail::RoutinePromise> root, std::shared_ptr<ObjectState> owner,
                      std::shared_ptr<ObjectState> subject);
    void Resume(uint32_t index);
    void AfterResume(uint32_t index);
    void Destroy(uint32_t index);
    void Stop(uint64_t id);
    template <class Pred>
    void StopWhere(Pred pred);
    void RunPhase(Phase phase);
    bool IsDue(uint64_t id, Phase phase);  // drops it instead when its owner is gone
    bool Due(const Slot& slot, Phase phase) const;
    uint64_t StampFor(detail::WaitKind kind) const;
    void Park(RoutineHandle task, std::coroutine_handle<> frame, detail::WaitCondition wait);
    void ResumeFromPromise(RoutineHandle task);
    void Compact();
};

RoutineHandle RoutineScheduler::Impl::Add(std::coroutine_handle<detail::RoutinePromise> root,
                                          std::shared_ptr<ObjectState> owner,
                                          std::shared_ptr<ObjectState> subject) {
    // Covers routines that start and end between phases. The bound keeps the cost low: 65 stale
    // ids out of 129 are compacted, 65 out of 130 are not yet.
    if (walking == 0 && staleEntries > 64 && staleEntries * 2 > order.size()) Compact();
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.emplace_back();
        // Destroy pushes to this list, and there are never more free slots than slots.
        freeSlots.reserve(slots.capacity());
    }
    Slot& slot = slots[index];
    slot.live = true;
    slot.root = root;
    // The coroutine is still at its initial suspend, so the first resume enters the root itself.
    slot.waiting = root;
    slot.owner = std::move(owner);
    slot.subject = std::move(subject);
    const RoutineHandle handle{MakeId(index, slot.generation)};
    order.push_back(handle.id);
    ++live;
    return handle;
}

void RoutineScheduler::Impl::Resume(uint32_t index) {
    Slot& slot = slots[index];
    slot.running = true;
    // Clears the old wait first, so a promise callback or a phase cannot act on a condition
    // already met. The routine sets a new one when it parks again.
    slot.wait = {};
    // `slot` may dangle after this call, because the routine can start others and make `slots`
    // reallocate.
    slot.waiting.resume();
    AfterResume(index);
}

void RoutineScheduler::Impl::AfterResume(uint32_t index) {
    Slot& slot = slots[index];  // looked up again: the routine may have started others
    slot.running = false;
    // Only the root counts: a child that ends hands control to its parent within the same resume.
    if (slot.root.done()) {
        if (auto exception = slot.root.promise().exception_) LogRoutineException(exception);
        Destroy(index);
    } else if (slot.stopRequested) {
        Destroy(index);
    }
}

void RoutineScheduler::Impl::Destroy(uint32_t index) {
    Slot& slot = slots[index];
    const auto root = slot.root;
    // Stop already took a stop-requested routine out of the count, so it must not be subtracted
    // twice.
    if (!slot.stopRequested) --live;
    // Retire the slot before the frame goes: its destructors may call back into the scheduler.
    const uint32_t generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    // Clearing the slot changes what Find returns: the old id now fails the generation check, so a
    // Stop from a destructor in the frame does nothing.
    slot = Slot{};
    slot.generation = generation;
    freeSlots.push_back(index);
    ++staleEntries;
    // Destroying the root also destroys the Routine objects held in its frame, and with them any
    // child waiting inside.
    if (root) root.destroy();
}

void RoutineScheduler::Impl::Stop(uint64_t id) {
    Slot* slot = Find(id);
    if (!slot || slot->stopRequested) return;
    // A frame cannot be destroyed while it executes. The flag makes IsRunning and Count treat it
    // as ended now, and AfterResume or IsDue destroys it later.
    if (slot->running) {
        slot->stopRequested = true;
        --live;
    } else {
        Destroy(IndexOf(id));
    }
}

template <class Pred>
void RoutineScheduler::Impl::StopWhere(Pred pred) {
    ++walking;
    // Routines started by destructors during the walk lie past `count` and are not stopped by this
    // call.
    const size_t count = order.size();
    for (size_t i = 0; i < count; ++i) {
        const uint64_t id = order[i];
        if (Slot* slot = Find(id); slot && pred(*slot)) Stop(id);
    }
    // In a nested walk, such as a routine calling StopAll during a phase, the count stays above 0
    // and Compact leaves the work to the outer walk.
    --walking;
    Compact();
}

void RoutineScheduler::Impl::RunPhase(Phase phase) {
    ++walking;
    // Routines started during the phase are appended past `count`, so they wait for the next one.
    const size_t count = order.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied by value, since a resumed routine may start others and make `order` reallocate.
        const uint64_t id = order[i];
        if (IsDue(id, phase)) Resume(IndexOf(id));
    }
    --walking;
    Compact();
}

bool RoutineScheduler::Impl::IsDue(uint64_t id, Phase phase) {
    Slot* slot = Find(id);
    if (!slot || slot->running || slot->stopRequested) return false;
    const uint32_t index = IndexOf(id);
    // Checked before the condition, so a predicate is not called on behalf of an object that has
    // died.
    if (slot->Orphaned()) {
        Destroy(index);
        return false;
    }
    // Marked running while a WaitUntil/WaitWhile predicate runs: it may stop its own routine.
    slot->running = true;
    bool due = false;
    bool failed = false;
    try {
        due = Due(*slot, phase);
    } catch (...) {  // a throwing predicate ends its routine
        LogRoutineException(std::current_exception());
        failed = true;
    }
    // Looked up by index again, because the predicate may have started routines and moved the
    // slots.
    Slot& checked = slots[index];
    checked.running = false;
    if (failed || checked.stopRequested) {
        Destroy(index);
        return false;
    }
    return due;
}

bool RoutineScheduler::Impl::Due(const Slot& slot, Phase phase) const {
    const auto& wait = slot.wait;
    switch (wait.kind) {
        case detail::WaitKind::FixedStep:
            // A wait begun during step 8 is stamped 8 and comes due in step 9. Without the stamp,
            // a routine that a promise resumed earlier in this phase could park here and go on
            // twice in one step.
            return phase == Phase::FixedStep && fixedSteps != wait.stamp;
        case detail::WaitKind::EndOfFrame:
            // A wait begun before the phase carries the previous count and is due at the end of
            // this same frame; one begun inside the phase waits for the next.
            return phase == Phase::EndOfFrame && endsOfFrame != wait.stamp;
        case detail::WaitKind::None:
        case detail::WaitKind::External:
            return false;
        default:
            break;
    }
    // The rest is checked in the frame phase, from the frame after the wait began.
    if (phase != Phase::Frame || uint64_t(Time::frameCount) == wait.stamp) return false;
    switch (wait.kind) {
        case detail::WaitKind::NextFrame:
            return true;
        case detail::WaitKind::GameTime:
            return Time::time >= wait.until;
        case detail::WaitKind::RealTime:
            return Time::realtimeSinceStartup >= wait.until;
        case detail::WaitKind::WallClock:
            return Time::WallClock() >= wait.until;
        case detail::WaitKind::Answer:
            // The predicate is asked first, so an answer that arrives right at the time-out still
            // ends the wait.
            return wait.test(wait.context) || Time::WallClock() >= wait.until;
        case detail::WaitKind::Condition:
            return wait.test(wait.context);
        default:
            return false;
    }
}

uint64_t RoutineScheduler::Impl::StampFor(detail::WaitKind kind) const {
    switch (kind) {
        case detail::WaitKind::FixedStep:
            return fixedSteps;
        case detail::WaitKind::EndOfFrame:
            return endsOfFrame;
        default:
            return uint64_t(Time::frameCount);
    }
}

void RoutineScheduler::Impl::Park(RoutineHandle task, std::coroutine_handle<> frame,
                                  detail::WaitCondition wait) {
    Slot* slot = Find(task.id);
    if (!slot) return;
    wait.stamp = StampFor(wait.kind);
    slot->wait = wait;
    // When a child waits, this is the child's frame. Resuming the root instead would wake a parent
    // whose child has not ended.
    slot->waiting = frame;
}

void RoutineScheduler::Impl::ResumeFromPromise(RoutineHandle task) {
    Slot* slot = Find(task.id);
    // The promise may settle long after the routine ended or moved on, so the callback counts only
    // while the routine is still parked on a promise.
    if (!slot || slot->running || slot->wait.kind != detail::WaitKind::External) return;
    if (slot->Orphaned()) return Destroy(IndexOf(task.id));
    Resume(IndexOf(task.id));
}

void RoutineScheduler::Impl::Compact() {
    if (walking > 0 || staleEntries == 0) return;
    // A routine asked to stop but still running keeps its entry, as its slot is live until
    // Destroy. The others keep their start order.
    std::erase_if(order, [this](uint64_t id) { return Find(id) == nullptr; });
    staleEntries = 0;
}

// ---- RoutineScheduler -----------------------------------------------------------------

RoutineScheduler::RoutineScheduler() : impl_(std::make_shared<Impl>()) {}

RoutineScheduler::~RoutineScheduler() {
    // Frames torn down may start routines from their destructors; give those a few rounds.
    for (int round = 0; round < 4 && !impl_->order.empty(); ++round) StopEverything();
}

RoutineScheduler& RoutineScheduler::Main() {
    // Never destroyed: routine frames may hold objects that are already gone at exit.
    static auto* main = new RoutineScheduler();
    return *main;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* owner) {
    return Start(std::move(routine), owner, nullptr);
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* owner, const Object* subject) {
    // Takes the frame out of `routine`, whose destructor would otherwise destroy it on return.
    // From here each path must destroy it or give it to a slot.
    const auto root = std::exchange(routine.handle_, {});
    if (!root) return {};
    if (root.done() || (owner && !owner->IsAlive()) || (subject && !subject->IsAlive())) {
        root.destroy();
        return {};
    }
    const RoutineHandle handle =
        impl_->Add(root, owner ? owner->lifetime() : nullptr, subject ? subject->lifetime() : nullptr);
    // Must be set before the first resume, because the waits reach the slot through these two
    // fields.
    root.promise().scheduler_ = this;
    root.promise().task_ = handle;
    impl_->Resume(IndexOf(handle.id));
    // The routine may already have ended during that first run, in which case the handle reads as
    // not running.
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
    impl_->Stop(routine.id);
}

void RoutineScheduler::StopAll(const Object* owner) {
    if (!owner) return;
    const ObjectState* token = owner->lifetime().get();
    // Compares the lifetime token, so routines that merely have this object as their subject go
    // on.
    impl_->StopWhere([token](const Impl::Slot& slot) { return slot.owner.get() == token; });
}

void RoutineScheduler::StopEverything() {
    impl_->StopWhere([](const Impl::Slot&) { return true; });
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
    // An empty handle has generation 0, which no slot carries, so it reads as not running.
    const Impl::Slot* slot = impl_->Find(routine.id);
    return slot && !slot->stopRequested;
}

size_t RoutineScheduler::Count() const {
    return impl_->live;
}

bool RoutineScheduler::AwaitingAnswer() const {
    // Calls the predicates outside the frame phase, so they can run more often than once per
    // frame.
    for (const auto& slot : impl_->slots) {
        if (!slot.live || slot.running || slot.stopRequested || slot.wait.kind != detail::WaitKind::Answer) continue;
        if (slot.Orphaned()) continue;
        // A wait past its time-out goes on in the next RunFrame, so it gives no reason to hold
        // frames.
        if (Time::WallClock() >= slot.wait.until) continue;
        try {
            if (!slot.wait.test(slot.wait.context)) return true;
        } catch (...) {  // RunFrame ends the routine and logs it
        }
    }
    return false;
}

void RoutineScheduler::RunFixedStep() {
    // Raised before the phase, so waits from earlier steps differ from the new count and come due.
    ++impl_->fixedSteps;
    impl_->RunPhase(Phase::FixedStep);
}

void RoutineScheduler::RunFrame() {
    impl_->RunPhase(Phase::Frame);
}

void RoutineScheduler::RunEndOfFrame() {
    ++impl_->endsOfFrame;
    impl_->RunPhase(Phase::EndOfFrame);
}

// ---- Routine and its coroutine promise ---------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Emptying `other` leaves a single owner, so the frame is destroyed once.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {

namespace {

// Frames are rounded up to 64 bytes; larger than 4 KiB go to the heap as usual.
constexpr std::size_t FRAME_GRAIN = 64;
// Sizes in classes 1 to 63 are pooled, which makes 4032 bytes the largest pooled frame.
constexpr std::size_t FRAME_CLASSES = 64;

// Never destroyed: routines may still end while static objects are torn down at exit.
std::vector<void*>& FreeFrames(std::size_t sizeClass) {
    static auto* lists = new std::vector<void*>[FRAME_CLASSES];
    return lists[sizeClass];
}

// Rounds up: a frame of 100 bytes falls in class 2 and gets a block of 128.
std::size_t FrameClass(std::size_t size) { return (size + FRAME_GRAIN - 1) / FRAME_GRAIN; }

}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= FRAME_CLASSES) return ::operator new(size);
    auto& free = FreeFrames(sizeClass);
    // Allocates the full class size, so the block can later serve any frame of its class.
    if (free.empty()) return ::operator new(sizeClass * FRAME_GRAIN);
    void* frame = free.back();
    free.pop_back();
    return frame;
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    // Must give the same class as operator new did, or a block would land in a list of larger
    // frames.
    const std::size_t sizeClass = FrameClass(size);
    if (sizeClass >= FRAME_CLASSES) {
        ::operator delete(frame);
        return;
    }
    auto& free = FreeFrames(sizeClass);
    // Growing the list can throw, and an exception leaving this noexcept function would end the
    // program.
    try {
        free.push_back(frame);
    } catch (...) {
        ::operator delete(frame);  // no room to keep it
    }
}


Routine RoutinePromise::get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void RoutinePromise::Park(std::coroutine_handle<> frame, const WaitCondition& wait) {
    // A child carries the task of its root, so a wait at any depth parks the one slot they share.
    if (scheduler_) scheduler_->impl_->Park(task_, frame, wait);
}

void RoutinePromise::ParkOnPromise(std::coroutine_handle<> frame, PromiseCore& promise) {
    if (!scheduler_) return;
    // Parks before registering the callback, which acts only on a slot whose wait is External.
    Park(frame, {.kind = WaitKind::External});
    // The callback may outlive both scheduler and routine, so it holds a weak pointer and an id,
    // not a frame handle that could dangle.
    std::weak_ptr<RoutineScheduler::Impl> scheduler = scheduler_->impl_;
    promise.OnSettled([scheduler, task = task_](PromiseCore&) {
        if (auto impl = scheduler.lock()) impl->ResumeFromPromise(task);
    });
}

std::coroutine_handle<> ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept {
    auto& inner = child.promise();
    // Handed down when the child is awaited, so a grandchild receives the same root task from its
    // own parent.
    inner.scheduler_ = parent.promise().scheduler_;
    inner.task_ = parent.promise().task_;
    inner.parent_ = parent;
    return child;  // runs the child now; its end resumes the parent
}

void ChildAwaiter::await_resume() const {
    // An empty Routine is ready at once and has no promise to look at, hence the null check.
    if (child && child.promise().exception_) std::rethrow_exception(child.promise().exception_);
}

}  // namespace detail

void WaitForSeconds::await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const {
    // The end time is set when the wait begins, not when it is constructed: 0.5 seconds begun at
    // game time 2.0 ends in the first later frame at 2.5 or more.
    frame.promise().Park(frame, {.kind = detail::WaitKind::GameTime, .until = Time::time + seconds_});
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const {
    frame.promise().Park(
        frame, {.kind = detail::WaitKind::RealTime, .until = Time::realtimeSinceStartup + seconds_});
}

void WaitForSecondsWallClock::await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const {
    frame.promise().Park(frame, {.kind = detail::WaitKind::WallClock, .until = Time::WallClock() + seconds_});
}

void WaitForFixedUpdate::await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const {
    // Needs no clock value: the stamp the scheduler adds is enough to find the next step.
    frame.promise().Park(frame, {.kind = detail::WaitKind::FixedStep});
}

void NextFrame::await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const {
    frame.promise().Park(frame, {.kind = detail::WaitKind::NextFrame});
}

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<detail::RoutinePromise> frame) const {
    frame.promise().Park(frame, {.kind = detail::WaitKind::EndOfFrame});
}

}  // namespace engine
