/*
 * Turns a plain button click into one that carries a level set. Awake hooks Call to the inner
 * button, and Call raises Clicked.
 */
#include "game/progression/screens/roadmap/RoadMapSelectionButton.h"

#include "game/progression/data/LevelsData.h"

REFLECT_TYPE(RoadMapSelectionButton);

void RoadMapSelectionButton::Reflect(engine::TypeBuilder<RoadMapSelectionButton>& t) {
    t.Base<engine::Behaviour>()
        .Field("levelsData", &RoadMapSelectionButton::levelsData)
        .Field("baseEventButton", &RoadMapSelectionButton::baseEventButton)
        .Method("Call", &RoadMapSelectionButton::Call);
}

void RoadMapSelectionButton::Awake() {
    if (BaseEventButton* button = baseEventButton.get()) button->Clicked.AddListener(this, [this] { Call(); });
}

// With no set assigned the event still goes out, carrying null, so listeners must allow for that.
void RoadMapSelectionButton::Call() { Clicked.Raise(levelsData.get()); }
