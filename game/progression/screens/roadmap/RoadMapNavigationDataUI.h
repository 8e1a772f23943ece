#pragma once
// A request to glide the road map to a level, highlighted, while the main menu is open.
#include "game/ui/windows/AbstractNavigationDataUI.h"

class RoadMapNavigationDataUI : public AbstractNavigationDataUI {
public:
    int LevelIndex = 0;
};
