#include "engine/runtime/MainThreadDispatcher.h"

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    // Main thread only: the batch being run. Kept between frames so running reuses its memory.
    std::vector<std::function<void()>> running;
    bool busy = false;
};

// Never destroyed: worker threads of services torn down at exit may still post.
Queue& TheQueue() {
    static auto* queue = new Queue;
    return *queue;
}

void RunOne(std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Log::Exception(std::string("Main-thread callback failed: ") + e.what());
    } catch (...) {
        Log::Exception("Main-thread callback failed: unknown exception");
    }
}

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> action) {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.posted.push_back(std::move(action));
}

void MainThreadDispatcher::RunPending() {
    auto& queue = TheQueue();
    if (queue.busy) return;  // called from a callback: the outer call is still running its batch
    queue.busy = true;
    {
        std::lock_guard lock(queue.mutex);
        queue.running.swap(queue.posted);
    }
    for (auto& action : queue.running) RunOne(action);
    queue.running.clear();
    queue.busy = false;
}

size_t MainThreadDispatcher::PendingCount() {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.posted.size();
}

}  // namespace engine
