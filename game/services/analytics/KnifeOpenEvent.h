#pragma once
// A knife was unlocked on the new-knife screen.
#include <optional>
#include <string>

#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

class KnifeOpenEvent : public BaseEvent, public IAdjustEvent {
public:
    static constexpr const char* TOKEN = "d2mzo6";

    std::optional<std::string> knifeId;  // the knife asset's name

    explicit KnifeOpenEvent(std::optional<std::string> knifeId);

    void Send() override;
};

}  // namespace Brontavel::Analytics
