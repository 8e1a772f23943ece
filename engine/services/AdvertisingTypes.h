#pragma once
// The records the advertising SDK hands to its callbacks.
#include <string>
#include <string_view>

namespace engine {

// The full-screen formats the SDK shows.
enum class AdFormat { Rewarded, Interstitial };

enum class AdErrorCode {
    Unspecified,
    NoFill,          // the network had no advertisement to offer
    NetworkError,    // the request did not reach the network
    Timeout,         // the network did not answer in time
    NotInitialized,  // a load or show before the SDK reported that it is initialised
    NotReady,        // a show of a unit that holds no loaded advertisement
    AlreadyShowing,  // a show while another full-screen advertisement is on screen
    DisplayFailed,   // the loaded advertisement could not be put on screen
};

// "no_fill", "network_error"...; the names settings use.
const char* ToString(AdErrorCode code);
// The code of a name given by ToString; false for any other text.
bool ParseAdErrorCode(std::string_view name, AdErrorCode& code);
const char* ToString(AdFormat format);  // "rewarded", "interstitial"

// What the SDK knows about one advertisement.
struct AdInfo {
    std::string adUnitIdentifier;
    AdFormat format = AdFormat::Rewarded;
    std::string networkName;         // the network that filled the request
    std::string placement;           // the placement name given to the show
    std::string creativeIdentifier;  // the advertisement's own id at its network
    double revenue = 0.0;            // USD paid for this impression
    std::string revenuePrecision;    // "exact" or "estimated"
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

// What a rewarded advertisement pays; the label and amount are set up at the network.
struct AdReward {
    std::string label;
    int amount = 0;
};

}  // namespace engine
