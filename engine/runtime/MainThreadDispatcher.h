#pragma once
// MainThreadDispatcher: hands work from any thread to the main thread (web replies,
// service callbacks). The Player runs it once a frame, after LateUpdate.
#include <cstddef>
#include <functional>

namespace engine {

class MainThreadDispatcher {
public:
    // Any thread. Callbacks from one thread run in the order they were posted.
    static void Post(std::function<void()> action);
    // Main thread. Runs what was posted before the call; what those post waits for the
    // next call. A callback that throws is logged and the rest still run.
    static void RunPending();
    // Any thread: callbacks posted and not run yet.
    static size_t PendingCount();
};

}  // namespace engine
