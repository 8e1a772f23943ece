/*
 * StartDialog opens the window, stores the dialog with a new promise and shows the first line.
 * Each tap then goes through OnPointerClick, which finishes the typing, moves on to the next line
 * or closes the window. Close settles the promise, so the caller learns of the end in the same way
 * after the last line and after StopDialog.
 */
#include "game/ui/video/DialogScreen.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "game/audio/SoundIds.h"

REFLECT_TYPE(DialogScreen);

void DialogScreen::Reflect(engine::TypeBuilder<DialogScreen>& t) {
    t.Base<UIWindow>()
        .Field("dialogLabel", &DialogScreen::dialogLabel)
        .Field("typeWritterEffect", &DialogScreen::typeWritterEffect)
        .Field("nextDialogIndicator", &DialogScreen::nextDialogIndicator);
}

void DialogScreen::Open() {
    UIWindow::Open();
    engine::AudioEngine::SetState(SoundIds::STATES::DIALOG_STATE::GROUP,
                                  SoundIds::STATES::DIALOG_STATE::STATE::DIALOG_IN);
}

void DialogScreen::Close() {
    UIWindow::Close();
    // The promise is taken out of the member before it is resolved, so a second Close finds
    // nothing to resolve, and a dialog started in response can store its own.
    if (dialogEndPromise) {
        engine::Promise<void> promise = *dialogEndPromise;
        dialogEndPromise.reset();
        promise.Resolve();
    }
    engine::AudioEngine::SetState(SoundIds::STATES::DIALOG_STATE::GROUP,
                                  SoundIds::STATES::DIALOG_STATE::STATE::DIALOG_OUT);
}

void DialogScreen::OnPointerClick(engine::PointerEventData&) {
    if (TypeWritterTextEffect* typing = typeWritterEffect.get(); typing && typing->IsPlaying()) {
        typing->FinishEffect();
        return;
    }
    if (!ShowNextPhrase()) Close();
}

engine::Promise<void> DialogScreen::StartDialog(const DialogData& dialogData) {
    Open();
    // The caller of a dialog that is replaced sees it resolved, not rejected. This comes before
    // the new promise is stored, which would otherwise overwrite the old one unsettled.
    if (dialogEndPromise) {
        engine::Promise<void> previous = *dialogEndPromise;
        dialogEndPromise.reset();
        previous.Resolve();
    }
    engine::Promise<void> promise;
    dialogEndPromise = promise;
    // A copy is kept, since later taps read the phrases long after this call has returned.
    currentDialog = dialogData;
    nextPhraseIndex = 0;
    ShowNextPhrase();
    return promise;
}

void DialogScreen::StopDialog() { Close(); }

const PhraseData* DialogScreen::GetNextPhrase() {
    if (!currentDialog) return nullptr;
    // The index moves past the phrase returned, so while a line is showing it already points to
    // the one after it.
    return currentDialog->GetPhraseByIndex(nextPhraseIndex++);
}

bool DialogScreen::ShowNextPhrase() {
    if (!currentDialog) return false;
    const PhraseData* phrase = GetNextPhrase();
    if (!phrase) return false;
    if (UITextLocalization* label = dialogLabel.get()) {
        label->SetKey(phrase->phrase);
        if (label->disableAutolocalization) label->Localize();  // the line shows at once either way
    }
    engine::Log::Info("Dialog screen " + phrase->phrase);
    // Started after the label has its new key, so that the effect runs on this line and not on the
    // one before.
    if (TypeWritterTextEffect* typing = typeWritterEffect.get()) typing->PlayEffect();
    // With three phrases, the index is 1 after the first, so the indicator shows; after the third
    // it is 3 and the indicator is hidden.
    const bool moreFollow = currentDialog->phrases && static_cast<size_t>(nextPhraseIndex) < currentDialog->phrases->size();
    if (engine::GameObject* indicator = nextDialogIndicator.get()) indicator->SetActive(moreFollow);
    return true;
}
