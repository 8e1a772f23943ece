#pragma once
// A request to open the store at one of its sections.
#include <cstdint>

#include "game/ui/windows/AbstractNavigationDataUI.h"

class StoreNavigationDataUI : public AbstractNavigationDataUI {
public:
    enum class StorePlacement : int32_t { None = 0, Gems = 1, Coins = 2 };

    StorePlacement Placement = StorePlacement::None;
};
