#pragma once
// One attribution event: its token and its callback parameters in the order they were added.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A callback parameter; an absent value is reported as absent (null), not as "".
struct AttributionParameter {
    std::string key;
    std::optional<std::string> value;
    friend bool operator==(const AttributionParameter&, const AttributionParameter&) = default;
};

struct AttributionEvent {
    std::string token;
    // In the order added; a key may come more than once and every one is kept.
    std::vector<AttributionParameter> callbackParameters;

    explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
    AttributionEvent& AddCallbackParameter(std::string key, std::optional<std::string> value) {
        callbackParameters.push_back({std::move(key), std::move(value)});
        return *this;
    }
};

}  // namespace engine
