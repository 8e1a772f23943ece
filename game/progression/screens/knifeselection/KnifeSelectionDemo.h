#pragma once
// Shows the knife selection on its own (knife-game --scene KnifeSelectionDemo): the window from
// its template under this object, opened over the first level set, reopened after a play or a
// back so that it can be tried again.
#include "engine/runtime/GameObject.h"
#include "game/progression/screens/knifeselection/CharacterSelectionScreen.h"

class KnifeSelectionDemo : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> window;     // the window's template
    engine::Ref<LevelsData> levelsSet;          // its colours; none keeps the template's
    bool unlockAllKnives = false;               // every knife on a page, for a look at them all

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<KnifeSelectionDemo>& t);

private:
    void OpenScreen();

    engine::Ref<CharacterSelectionScreen> screen_;
    bool reopen_ = false;
};
