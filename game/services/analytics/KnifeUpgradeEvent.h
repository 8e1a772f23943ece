#pragma once
// A knife was upgraded on the knife screen.
#include <optional>
#include <string>

#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

class KnifeUpgradeEvent : public BaseEvent, public IAdjustEvent {
public:
    static constexpr const char* TOKEN = "b9rxl4";

    std::optional<std::string> knifeId;
    int knifeLevel = 0;       // after the upgrade, counted from 1
    int lastPlayedLevel = 0;  // the current level, counted from 1

    KnifeUpgradeEvent(std::optional<std::string> knifeId, int knifeLevel, int lastPlayedLevel);

    void Send() override;
};

}  // namespace Brontavel::Analytics
