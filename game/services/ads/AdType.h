#pragma once
// The two full-screen advertisement channels; analytics reports them by member name.
#include <cstdint>

#include "game/core/EnumExtensions.h"

namespace Brontavel::Ads {

enum class AdType : int32_t {
    RewardedVideo = 0,
    Interstitial = 1,
};

}  // namespace Brontavel::Ads

template <>
struct EnumStringValues<Brontavel::Ads::AdType> {
    static constexpr EnumStringValue<Brontavel::Ads::AdType> members[] = {
        {Brontavel::Ads::AdType::RewardedVideo, "RewardedVideo"},
        {Brontavel::Ads::AdType::Interstitial, "Interstitial"},
    };
};
