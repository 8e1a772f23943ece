/*
 * Runs the knife selection alone, in a loop. Start makes the screen from the window's template and
 * can unlock the knives first; OpenScreen then sets it up, opens it and hooks its confirm and
 * close. A confirm logs the current knife and closes the screen. The close sets reopen_, which
 * Update turns into the next OpenScreen.
 */
#include "game/progression/screens/knifeselection/KnifeSelectionDemo.h"

#include "engine/core/Log.h"
#include "engine/runtime/Instantiate.h"
#include "game/core/DIContainer.h"
#include "game/progression/data/LevelsData.h"

REFLECT_TYPE(KnifeSelectionDemo);

void KnifeSelectionDemo::Reflect(engine::TypeBuilder<KnifeSelectionDemo>& t) {
    t.Base<engine::Behaviour>()
        .Field("window", &KnifeSelectionDemo::window)
        .Field("levelsSet", &KnifeSelectionDemo::levelsSet)
        .Field("unlockAllKnives", &KnifeSelectionDemo::unlockAllKnives);
}

void KnifeSelectionDemo::Start() {
    if (!window) return;
    screen_ = engine::Instantiate(window->GetComponent<CharacterSelectionScreen>(), transform());
    if (!screen_) {
        engine::Log::Error("KnifeSelectionDemo: the window template has no CharacterSelectionScreen");
        return;
    }
    screen_->gameObject()->SetActive(false);
    if (unlockAllKnives) {
        // Injected by hand here because the unlocking needs knivesStorage before the screen is
        // opened.
        DIContainer::InjectProperties(screen_.get());
        if (KnivesStorage* knives = screen_->knivesStorage.get())
            for (const auto& knife : knives->KnivesData())
                if (knife) knife->SetUnlocked(true);
    }
    OpenScreen();
}

void KnifeSelectionDemo::OpenScreen() {
    screen_->InitSelf(levelsSet.get(), [] { engine::Log::Info("KnifeSelectionDemo: back"); });
    screen_->Open();
    // A close without a confirm rejects this promise; the empty Catch takes that as a plain
    // cancel.
    screen_->IfConfirmed()
        .Then(this, [this] {
            KnifeData* knife = screen_->knivesStorage ? screen_->knivesStorage->CurrentKnifeData() : nullptr;
            engine::Log::Info("KnifeSelectionDemo: play with " + (knife ? knife->name() : std::string("no knife")));
            screen_->Close();
        })
        .Catch([](const engine::Error&) {});
    screen_->IfClose().Then(this, [this] { reopen_ = true; });
}

void KnifeSelectionDemo::Update() {
    if (!reopen_ || !screen_) return;
    // Cleared before reopening, so that one close gives one reopening.
    reopen_ = false;
    OpenScreen();
}
