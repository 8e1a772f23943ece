/*
 * Registers the play button for the editor; window behaviour comes from UIWindow.
 */
#include "game/progression/screens/roadmap/RoadMapPlayScreen.h"

REFLECT_TYPE(RoadMapPlayScreen);

void RoadMapPlayScreen::Reflect(engine::TypeBuilder<RoadMapPlayScreen>& t) {
    t.Base<UIWindow>().Field("playButton", &RoadMapPlayScreen::playButton);
}
