/*
 * Checks that callbacks posted from other threads run later on the thread that calls RunPending,
 * without loss, in order and despite one that throws. Post queues a callback, RunPending runs
 * those already waiting, and PendingCount tells how many are left. The queue is shared by the
 * whole process, so each test starts by emptying it.
 */
#include "engine/runtime/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadDispatcher::RunPending(); }  // leftovers of other tests
};

TEST_F(MainThreadDispatcherTest, CallbacksFromManyThreadsRunOnceEachInPostingOrderPerThread) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    // Only the main thread touches `ran`: the callbacks run there.
    std::vector<std::vector<int>> ran(kThreads);
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                MainThreadDispatcher::Post([&ran, t, i] { ran[t].push_back(i); });
            // Counted after the thread's last Post. Once all four have counted, no more callbacks
            // can arrive, so an empty queue then means that the loop is done.
            ++finished;
        });
    }
    // Run while the threads are still posting, as a frame loop would.
    while (finished < kThreads || MainThreadDispatcher::PendingCount() > 0) {
        MainThreadDispatcher::RunPending();
        std::this_thread::yield();
    }
    for (auto& thread : threads) thread.join();

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ran[t].size(), size_t(kPerThread)) << "thread " << t;
        // Order is checked within each thread only; how the threads interleave is left open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(ran[t][i], i) << "thread " << t;
    }
}

TEST_F(MainThreadDispatcherTest, CallbacksPostedWhileRunningWaitForTheNextCall) {
    std::vector<std::string> ran;
    MainThreadDispatcher::Post([&] {
        ran.push_back("first");
        // Posted during a run, so it is kept for the next one; otherwise a callback that posts
        // itself again could hold the caller forever.
        MainThreadDispatcher::Post([&] { ran.push_back("posted by first"); });
    });
    MainThreadDispatcher::Post([&] { ran.push_back("second"); });
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 2u);

    MainThreadDispatcher::RunPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 1u);

    MainThreadDispatcher::RunPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by first"}));
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(MainThreadDispatcherTest, AThrowingCallbackIsLoggedAndTheRestStillRun) {
    CaptureLogSink log;
    bool after = false;
    MainThreadDispatcher::Post([] { throw std::runtime_error("reply parse failed"); });
    // Queued behind the throwing callback, so it runs only if RunPending catches the exception and
    // goes on.
    MainThreadDispatcher::Post([&] { after = true; });
    MainThreadDispatcher::RunPending();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "reply parse failed"));
}

}  // namespace
}  // namespace engine
