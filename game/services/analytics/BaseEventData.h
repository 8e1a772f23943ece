#pragma once
// The seven values every analytics event starts with, taken at sending time.
#include <cstdint>

namespace Brontavel::Analytics {

struct BaseEventData {
    int32_t openedKnivesCount = 0;
    int32_t gems = 0;
    int32_t coins = 0;
    int32_t sessionTime = 0;        // whole real seconds of the focus session
    int32_t totalInGameTime = 0;    // whole real seconds of play, across runs
    int32_t rewardedAdCounter = 0;  // rewards of rewarded videos in this run
    int32_t maxLevelNum = 0;        // completed levels

    friend bool operator==(const BaseEventData&, const BaseEventData&) = default;
};

}  // namespace Brontavel::Analytics
