#pragma once
// One resource received or spent, with why and where. The two events are twins that differ
// in their token only.
#include <optional>
#include <string>

#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

// What the twins share: "amount", "resource", "reason", "place", "add_info" after the base.
class ResourceEvent : public BaseEvent, public IAdjustEvent {
public:
    int amount = 0;
    ResourceType resource = ResourceType::None;
    std::optional<std::string> reason;
    std::optional<std::string> place;
    std::optional<std::string> addInfo;  // absent unless a sender fills it

protected:
    ResourceEvent(int amount, ResourceType resource, std::optional<std::string> reason,
                  std::optional<std::string> place, std::optional<std::string> addInfo);
    void SendAs(const char* token) const;
};

class ResourceReceiveEvent : public ResourceEvent {
public:
    static constexpr const char* TOKEN = "e7qwa2";

    ResourceReceiveEvent(const ResourceValue& value, std::optional<std::string> reason,
                         std::optional<std::string> place, std::optional<std::string> addInfo = std::nullopt);
    ResourceReceiveEvent(int amount, ResourceType resource, std::optional<std::string> reason,
                         std::optional<std::string> place, std::optional<std::string> addInfo = std::nullopt);

    void Send() override;
};

class ResourceSpendEvent : public ResourceEvent {
public:
    static constexpr const char* TOKEN = "u3fbk8";

    ResourceSpendEvent(const ResourceValue& value, std::optional<std::string> reason,
                       std::optional<std::string> place, std::optional<std::string> addInfo = std::nullopt);
    ResourceSpendEvent(int amount, ResourceType resource, std::optional<std::string> reason,
                       std::optional<std::string> place, std::optional<std::string> addInfo = std::nullopt);

    void Send() override;
};

}  // namespace Brontavel::Analytics
