#pragma once
// The phone's status-bar control; this platform has no status bar, so it does nothing.
#include "engine/runtime/Component.h"

class IOSStatusBarController : public engine::Behaviour {
public:
    static void Show(bool) {}
    static void BarStyle(int) {}
    static void BarAnim(int) {}

    static void Reflect(engine::TypeBuilder<IOSStatusBarController>& t) { t.Base<engine::Behaviour>(); }
};
