#pragma once
// Calendar time for daily rewards, timers across sessions and save stamps. The source is injectable
// so tests and cheats can move the date.
#include <cstdint>
#include <functional>

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
public:
    static DateTime UtcNow();
    // Whole seconds, rounded down.
    static int64_t SecondsSince0001();
    static int64_t SecondsSince2020();  // since 2020-01-01T00:00:00Z; negative before it
    // With the fraction of a second.
    static double TotalSecondsSince0001();
    static double TotalSecondsSince2020();

    // Replaces the system clock until ResetSource; may be called from any thread.
    static void SetSource(std::function<DateTime()> source);
    static void ResetSource();
    static DateTime SystemUtcNow();  // the real clock, whatever the source
};

}  // namespace engine
