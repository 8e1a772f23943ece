#pragma once
// One tab of a tab bar: its button and the window it shows.
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "game/ui/tabs/TabButton.h"
#include "game/ui/windows/UIWindow.h"

struct TabData {
    engine::Ref<TabButton> tabButton;
    engine::Ref<UIWindow> window;

    static void Reflect(engine::TypeBuilder<TabData>& t);
};
