#pragma once
// A marker levels may carry; nothing reads it.
#include "engine/runtime/Component.h"

class GameModeWinInfo : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<GameModeWinInfo>& t) { t.Base<engine::Behaviour>(); }
};
