#pragma once
// A request to play a level: the road map closes inside the loading window and the level loads.
#include "game/ui/windows/AbstractNavigationDataUI.h"

struct LevelData;

class LoadLevelNavigationDataUI : public AbstractNavigationDataUI {
public:
    ::LevelData* LevelData = nullptr;
};
