#pragma once
// A window over the road map that lets the map render while it is open.
#include "game/ui/windows/UIWindow.h"

class RoadMapScreen;

class RoadMapOverlayScreen : public UIWindow {
public:
    engine::Ref<RoadMapScreen> roadMapScreen;

    void Open() override;
    void Close() override;

    static void Reflect(engine::TypeBuilder<RoadMapOverlayScreen>& t);
};
