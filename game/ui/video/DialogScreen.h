#pragma once
// The window that shows a character dialog for the dialog service, one line at a time: a tap
// completes the line being typed, or shows the next line, or closes the window after the last.
#include <optional>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Promise.h"
#include "engine/ui/EventHandlers.h"
#include "game/flow/DialogData.h"
#include "game/flow/IDialogProcessor.h"
#include "game/localization/UITextLocalization.h"
#include "game/ui/text/TypeWritterTextEffect.h"
#include "game/ui/windows/UIWindow.h"

class DialogScreen : public UIWindow, public IDialogProcessor, public engine::IPointerClickHandler {
public:
    engine::Ref<UITextLocalization> dialogLabel;
    engine::Ref<TypeWritterTextEffect> typeWritterEffect;
    engine::Ref<engine::GameObject> nextDialogIndicator;  // shown while more lines follow

    // The window's opening, then the dialog sound state in.
    void Open() override;
    // The window's closing, the dialog's promise resolved, the dialog sound state out.
    void Close() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // Opens the window on the dialog's first line; a dialog still showing ends at once.
    engine::Promise<void> StartDialog(const DialogData& dialogData) override;
    void StopDialog() override;

    // Shows the line at nextPhraseIndex; false when there is none (or no dialog).
    bool ShowNextPhrase();
    // The phrase at nextPhraseIndex, advancing the index also when there is none.
    const PhraseData* GetNextPhrase();

    static void Reflect(engine::TypeBuilder<DialogScreen>& t);

private:
    std::optional<engine::Promise<void>> dialogEndPromise;
    std::optional<DialogData> currentDialog;
    int nextPhraseIndex = 0;
};
