/*
 * Couples the map's rendering to this window: opening switches it on, closing switches it off.
 * Switching off goes through RoadMapScreen::RenderScene, which also cancels the level window.
 */
#include "game/progression/screens/roadmap/RoadMapOverlayScreen.h"

#include "game/progression/screens/roadmap/RoadMapScreen.h"

REFLECT_TYPE(RoadMapOverlayScreen);

void RoadMapOverlayScreen::Reflect(engine::TypeBuilder<RoadMapOverlayScreen>& t) {
    t.Base<UIWindow>().Field("roadMapScreen", &RoadMapOverlayScreen::roadMapScreen);
}

void RoadMapOverlayScreen::Open() {
    UIWindow::Open();
    if (RoadMapScreen* screen = roadMapScreen.get()) screen->RenderScene(true);
}

void RoadMapOverlayScreen::Close() {
    UIWindow::Close();
    if (RoadMapScreen* screen = roadMapScreen.get()) screen->RenderScene(false);
}
