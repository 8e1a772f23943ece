#include "game/ui/windows/UITweenWindow.h"

REFLECT_TYPE(UITweenWindow);
