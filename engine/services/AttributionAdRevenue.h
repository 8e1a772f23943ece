#pragma once
// One advertising-revenue report: what an impression earned, where, and callback parameters.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AttributionEvent.h"

namespace engine {

struct AttributionAdRevenue {
    // The revenue source the attribution service defines for our advertising-mediation SDK.
    static constexpr const char* kSourceAdvertisingMediation = "advertising_mediation_sdk";

    std::string source;
    double revenue = 0.0;
    std::string currency;  // ISO 4217, "USD"
    std::string network;
    std::string adUnit;
    std::string placement;
    std::vector<AttributionParameter> callbackParameters;  // in the order added

    explicit AttributionAdRevenue(std::string revenueSource) : source(std::move(revenueSource)) {}
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    AttributionAdRevenue& AddCallbackParameter(std::string key, std::optional<std::string> value) {
        callbackParameters.push_back({std::move(key), std::move(value)});
        return *this;
    }
};

}  // namespace engine
