#pragma once
// What the attribution SDK is started with. The app token and the secret are settings the
// caller passes in; the SDK never logs them or writes them to its reports.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
const char* ToString(AttributionEnvironment environment);  // "sandbox", "production"

enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// The app secret that signs the SDK's requests: an id and four parts.
struct AttributionSecret {
    int64_t id = 0;
    std::array<int64_t, 4> info{};

    bool empty() const { return id == 0; }
    // Five integers separated by commas ("7,1842,-3307,5566,901"); nothing for any other text.
    static std::optional<AttributionSecret> Parse(std::string_view text);
};

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;
    bool sendInBackground = false;
    AttributionSecret secret;
};

}  // namespace engine
