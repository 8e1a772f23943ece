#pragma once
// The developer's menu of shortcuts.
#include "engine/runtime/Component.h"

namespace Brontavel::GameCheats {

class Cheats : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Cheats>& t) { t.Base<engine::Behaviour>(); }
};

}  // namespace Brontavel::GameCheats
