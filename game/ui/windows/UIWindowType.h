#pragma once
// How the window dispatcher treats a window.
#include <cstdint>

enum class UIWindowType : uint8_t {
    Default = 0,  // replaces the focused window, which closes once this one is open
    Overlay = 1,  // opens over the focused window; closing it gives the focus back
};
