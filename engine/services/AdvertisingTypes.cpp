/*
 * Converts advertising error codes to text names and back, and formats to names. Both error code
 * directions scan the same table, so a new code needs just one entry there to work both ways.
 */
#include "engine/services/AdvertisingTypes.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<AdErrorCode, const char*>, 8> kErrorNames{{
    {AdErrorCode::Unspecified, "unspecified"},
    {AdErrorCode::NoFill, "no_fill"},
    {AdErrorCode::NetworkError, "network_error"},
    {AdErrorCode::Timeout, "timeout"},
    {AdErrorCode::NotInitialized, "not_initialized"},
    {AdErrorCode::NotReady, "not_ready"},
    {AdErrorCode::AlreadyShowing, "already_showing"},
    {AdErrorCode::DisplayFailed, "display_failed"},
}};

}  // namespace

const char* ToString(AdErrorCode code) {
    for (const auto& [c, name] : kErrorNames) {
        if (c == code) return name;
    }
    // Reached by a code that has no table entry.
    return "unspecified";
}

// The match is exact, including case, and `code` keeps its old value when nothing matches.
bool ParseAdErrorCode(std::string_view name, AdErrorCode& code) {
    for (const auto& [c, n] : kErrorNames) {
        if (name == n) {
            code = c;
            return true;
        }
    }
    return false;
}

const char* ToString(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded" : "interstitial";
}

}  // namespace engine
