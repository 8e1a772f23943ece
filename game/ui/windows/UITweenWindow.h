#pragma once
// A window that animates its opening and closing; the tweens come with the window framework.
#include "game/ui/windows/UIWindow.h"

class UITweenWindow : public UIWindow {
public:
    static void Reflect(engine::TypeBuilder<UITweenWindow>& t) { t.Base<UIWindow>(); }
};
