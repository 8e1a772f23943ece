/*
 * Names the environments and parses the app secret from comma-separated text.
 */
#include "engine/services/AttributionConfig.h"

#include <charconv>

namespace engine {

const char* ToString(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

std::optional<AttributionSecret> AttributionSecret::Parse(std::string_view text) {
    int64_t values[5];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 5; ++i) {
        while (at < end && *at == ' ') ++at;
        // from_chars takes a minus sign but skips no spaces, hence the loops around it. A number
        // too large for 64 bits is an error too, so it rejects the whole text.
        auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc()) return std::nullopt;
        at = next;
        while (at < end && *at == ' ') ++at;
        if (i < 4) {
            if (at == end || *at != ',') return std::nullopt;
            ++at;
        }
    }
    // A sixth value or other trailing text ends up here, as in "1,2,3,4,5,6".
    if (at != end) return std::nullopt;
    AttributionSecret secret;
    secret.id = values[0];
    for (int i = 0; i < 4; ++i) secret.info[i] = values[i + 1];
    return secret;
}

}  // namespace engine
