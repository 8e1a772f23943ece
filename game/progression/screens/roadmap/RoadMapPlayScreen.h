#pragma once
// A window that carries the play button over the road map.
#include "game/ui/controls/BaseEventButton.h"
#include "game/ui/windows/UIWindow.h"

class RoadMapPlayScreen : public UIWindow {
public:
    BaseEventButton* PlayButton() const { return playButton.get(); }

    static void Reflect(engine::TypeBuilder<RoadMapPlayScreen>& t);

private:
    engine::Ref<BaseEventButton> playButton;
};
