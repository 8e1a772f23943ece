#pragma once
// AdvertisingOverlay: how the local network's advertisement looks on screen: a full-screen
// panel, a countdown text and bar, and a close button in the top-right corner.
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/services/AdvertisingTypes.h"

namespace engine {

class DrawList;
class Font;

// The advertisement on screen as the overlay draws it.
struct AdvertisingShowView {
    AdFormat format = AdFormat::Rewarded;
    float length = 0;   // seconds
    float elapsed = 0;  // seconds since it was displayed
    bool finished = false;
};

class AdvertisingOverlay {
public:
    // Appends the overlay for a screen of `screenSize` pixels (draw-list space: origin
    // top-left). Without a font the text is left out.
    static void Draw(const AdvertisingShowView& view, DrawList& out, Vector2 screenSize, Font* font);
    // The close button, draw-list space.
    static Rect CloseButtonRect(Vector2 screenSize);
    // "Reward in 3 s" (rewarded) or "Ad ends in 3 s" while it runs, "Ad over" once finished.
    static std::string CountdownText(const AdvertisingShowView& view);
    // Whole seconds left, rounded up.
    static int SecondsLeft(const AdvertisingShowView& view);
};

}  // namespace engine
