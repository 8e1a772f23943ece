/*
 * Turns the seven base values into callback parameters, log text and JSON, and gives derived
 * events their building blocks. A derived Send usually calls MakeEvent, appends its own parameters
 * and ends with Track. SetBaseData has to run before that, because the values are copied into the
 * record as text when MakeEvent runs.
 */
#include "game/services/analytics/BaseEvent.h"

#include <utility>

#include "engine/services/Attribution.h"

namespace Brontavel::Analytics {
namespace {

// One template serves both record types, so events and ad revenue cannot drift apart in keys or
// order. It needs only a chainable AddCallbackParameter.
template <class Record>
Record& AddBaseParameters(Record& record, const BaseEventData& d) {
    record.AddCallbackParameter(BaseEvent::TOTAL_KNIFES, BaseEvent::Text(d.openedKnivesCount))
        .AddCallbackParameter(BaseEvent::HARD_BALANCE, BaseEvent::Text(d.gems))
        .AddCallbackParameter(BaseEvent::SOFT_BALANCE, BaseEvent::Text(d.coins))
        .AddCallbackParameter(BaseEvent::SESSION_TIME, BaseEvent::Text(d.sessionTime))
        .AddCallbackParameter(BaseEvent::IN_GAME_TIME, BaseEvent::Text(d.totalInGameTime))
        .AddCallbackParameter(BaseEvent::AD_VIEWS, BaseEvent::Text(d.rewardedAdCounter))
        .AddCallbackParameter(BaseEvent::MAX_LEVEL, BaseEvent::Text(d.maxLevelNum));
    return record;
}

}  // namespace

// This list is written by hand and does not go through AddBaseParameters, so a new base value has
// to be added in both places.
std::string BaseEvent::ToString() const {
    const BaseEventData& d = baseEventData;
    return "BaseEvent. total_knifes: " + Text(d.openedKnivesCount) + ", hard_balance: " + Text(d.gems) +
           ", soft_balance: " + Text(d.coins) + ", session_time: " + Text(d.sessionTime) +
           ", in_game_time: " + Text(d.totalInGameTime) + ", ad_views: " + Text(d.rewardedAdCounter) +
           ", max_level: " + Text(d.maxLevelNum);
}

engine::AttributionEvent& BaseEvent::InitBaseEvent(engine::AttributionEvent& event) const {
    return AddBaseParameters(event, baseEventData);
}

engine::AttributionAdRevenue& BaseEvent::InitBaseEvent(engine::AttributionAdRevenue& revenue) const {
    return AddBaseParameters(revenue, baseEventData);
}

std::string BaseEvent::ToJson() const {
    // The record only collects the parameters and is never tracked, so its token is left empty.
    engine::AttributionEvent record{""};
    InitBaseEvent(record);
    std::string json = "{";
    for (const auto& parameter : record.callbackParameters) {
        // The opening brace makes the size 1, so the first pair gets no comma and each later one
        // does. Values go in unescaped, which works because they are plain decimals.
        if (json.size() > 1) json += ',';
        json += '"' + parameter.key + "\":\"" + parameter.value.value_or("") + '"';
    }
    return json + '}';
}

std::string BaseEvent::Text(ResourceType type) {
    std::string_view name = ResourceTypeName(type);
    // The cast selects the int overload; without it this function would call itself endlessly.
    return name.empty() ? Text(static_cast<int>(type)) : std::string(name);
}

void BaseEvent::AddResourceParameters(engine::AttributionEvent& event,
                                      const std::optional<std::vector<ResourceValue>>& resources) {
    if (!resources) return;
    // Entries are not merged: two entries of one type add two parameters with the same key.
    for (const ResourceValue& value : *resources)
        event.AddCallbackParameter(Text(value.resource), Text(value.count));
}

engine::AttributionEvent BaseEvent::MakeEvent(std::string token) const {
    engine::AttributionEvent event(std::move(token));
    InitBaseEvent(event);
    return event;
}

void BaseEvent::Track(const engine::AttributionEvent& event) {
    engine::Attribution::Get().TrackEvent(event);
}

}  // namespace Brontavel::Analytics
