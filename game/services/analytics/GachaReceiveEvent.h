#pragma once
// What a gacha paid with resources dropped: one parameter per drop slot.
#include <optional>
#include <vector>

#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

class GachaReceiveEvent : public BaseEvent, public IAdjustEvent {
public:
    static constexpr const char* TOKEN = "g5yth3";

    std::optional<std::vector<ResourceValue>> resources;  // may be absent

    explicit GachaReceiveEvent(std::optional<std::vector<ResourceValue>> resources);

    void Send() override;
};

}  // namespace Brontavel::Analytics
