#pragma once
// BaseEvent: the base of the game's analytics events. It holds the seven base values and
// writes them, always first and in this order, as the event's opening parameters.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/services/AttributionAdRevenue.h"
#include "engine/services/AttributionEvent.h"
#include "game/progression/data/ResourceType.h"
#include "game/progression/data/ResourceValue.h"
#include "game/services/analytics/IEvent.h"

namespace Brontavel::Analytics {

class BaseEvent : public IEvent, public IRequireBaseEventData {
public:
    static constexpr const char* TOTAL_KNIFES = "total_knifes";
    static constexpr const char* HARD_BALANCE = "hard_balance";
    static constexpr const char* SOFT_BALANCE = "soft_balance";
    static constexpr const char* SESSION_TIME = "session_time";
    static constexpr const char* IN_GAME_TIME = "in_game_time";
    static constexpr const char* AD_VIEWS = "ad_views";
    static constexpr const char* MAX_LEVEL = "max_level";

    BaseEventData baseEventData;  // all zero until set

    std::string ToString() const override;
    void SetBaseData(const BaseEventData& data) override { baseEventData = data; }

    // Adds the seven base parameters, in order, to the record.
    engine::AttributionEvent& InitBaseEvent(engine::AttributionEvent& event) const;
    engine::AttributionAdRevenue& InitBaseEvent(engine::AttributionAdRevenue& revenue) const;
    // {"total_knifes":"3",...}: the seven values as quoted decimals, no white space.
    std::string ToJson() const;

    // The text of a value as every parameter is written.
    static std::string Text(int value) { return std::to_string(value); }
    // A resource type by its member name ("Coin"), a stray value by its number.
    static std::string Text(ResourceType type);
    // One parameter per resource: its type's name with its count; none for an absent list.
    static void AddResourceParameters(engine::AttributionEvent& event,
                                      const std::optional<std::vector<ResourceValue>>& resources);

protected:
    // A record with the token and the base parameters.
    engine::AttributionEvent MakeEvent(std::string token) const;
    static void Track(const engine::AttributionEvent& event);
};

}  // namespace Brontavel::Analytics
