#pragma once
// A tutorial step was reached; the finish goes under a token of its own.
#include <cstdint>
#include <string>

#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

class TutorialStepEvent : public BaseEvent, public IAdjustEvent {
public:
    // Step numbers with a meaning of their own; the rest are set on the tutorial graph.
    enum SpecialSteps : int32_t {
        Start = -1,
        Skipped = 0,
        Finish = -2,
    };

    static constexpr const char* STEP_TOKEN = "h8zpe1";
    static constexpr const char* FINISH_TOKEN = "x4tlyw";

    int step = 0;

    explicit TutorialStepEvent(int step) : step(step) {}

    std::string ToString() const override;
    void Send() override;
};

}  // namespace Brontavel::Analytics
