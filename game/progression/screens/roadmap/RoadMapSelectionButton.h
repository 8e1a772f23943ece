#pragma once
// A button that names a level set: its click raises Clicked with the set.
#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "game/ui/controls/BaseEventButton.h"

class LevelsData;

class RoadMapSelectionButton : public engine::Behaviour {
public:
    engine::Ref<LevelsData> levelsData;
    engine::Ref<BaseEventButton> baseEventButton;
    engine::Event<LevelsData*> Clicked;

    void Call();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<RoadMapSelectionButton>& t);
};
