#pragma once
// The developer's menu of shortcuts.
#include "engine/core/Event.h"
#include "engine/runtime/Component.h"

namespace Brontavel::GameCheats {

class Cheats : public engine::Behaviour {
public:
    // The cheats are called up; the interface root opens their window.
    engine::Event<> Called;

    void Call() { Called.Raise(); }

    static void Reflect(engine::TypeBuilder<Cheats>& t) { t.Base<engine::Behaviour>(); }
};

}  // namespace Brontavel::GameCheats
