/*
 * Supplies a wall clock in seconds: a replaceable function pointer comes first, and without one
 * the steady clock counts from its first use.
 */
#include "engine/runtime/Time.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {

std::atomic<double (*)()> wallClockSource{nullptr};

double SteadySeconds() {
    // Initialised by the first call alone, which therefore returns about 0.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

double Time::WallClock() {
    auto* source = wallClockSource.load(std::memory_order_relaxed);
    return source ? source() : SteadySeconds();
}

void Time::SetWallClockSource(double (*source)()) { wallClockSource.store(source, std::memory_order_relaxed); }

}  // namespace engine
