#pragma once
// A list of resources received or spent at once; each resource goes out as its own single
// event, all with the same base values, reason and place.
#include <optional>
#include <string>
#include <vector>

#include "game/progression/data/ResourceValue.h"
#include "game/services/analytics/IEvent.h"

namespace Brontavel::Analytics {

class ResourcesReceiveEvent : public IEvent, public IAdjustEvent, public IRequireBaseEventData {
public:
    std::optional<std::vector<ResourceValue>> resources;  // absent: nothing is sent
    std::optional<std::string> spendTarget;               // the reason of every single event
    std::optional<std::string> place;
    std::optional<std::string> addInfo;
    BaseEventData baseEventData;

    ResourcesReceiveEvent(std::optional<std::vector<ResourceValue>> resources,
                          std::optional<std::string> spendTarget, std::optional<std::string> place,
                          std::optional<std::string> addInfo = std::nullopt);

    std::string ToString() const override { return "ResourcesReceiveEvent"; }
    void SetBaseData(const BaseEventData& data) override { baseEventData = data; }
    void Send() override;
};

class ResourcesSpendEvent : public IEvent, public IAdjustEvent, public IRequireBaseEventData {
public:
    std::optional<std::vector<ResourceValue>> resources;
    std::optional<std::string> spendTarget;
    std::optional<std::string> place;
    std::optional<std::string> addInfo;
    BaseEventData baseEventData;

    ResourcesSpendEvent(std::optional<std::vector<ResourceValue>> resources,
                        std::optional<std::string> spendTarget, std::optional<std::string> place,
                        std::optional<std::string> addInfo = std::nullopt);

    std::string ToString() const override { return "ResourcesSpendEvent"; }
    void SetBaseData(const BaseEventData& data) override { baseEventData = data; }
    void Send() override;
};

}  // namespace Brontavel::Analytics
