/*
 * Keeps a copy of the dialog, announces it and hands the copy to the connected processor.
 * DialogEnded follows whether the processor's promise resolves or rejects, and the outcome is then
 * passed on to the caller.
 */
#include "game/flow/DialogSystem.h"

#include "engine/core/Log.h"
#include "game/core/DIContainer.h"

DI_SERVICE(DialogSystem);

engine::Promise<void> DialogSystem::StartDialog(const DialogData& dialogData) {
    // Copied before DialogStarted is raised, so a listener that asks CurrentDialog() already gets
    // the new dialog.
    currentDialog = dialogData;
    DialogStarted.Raise();
    IDialogProcessor* processor = dialogProcessor.get();
    if (!processor) {
        // A graph waiting on the dialog must hear that it ended, and that it never showed.
        engine::Log::Warning("[DialogSystem] no dialog processor; the dialog is not shown");
        DialogEnded.Raise();
        return engine::Promise<void>::Rejected(engine::Error("no dialog processor"));
    }
    return processor->StartDialog(currentDialog)
        .Then(
            &lifetime_,
            [this] {
                DialogEnded.Raise();
                return engine::Promise<void>::Resolved();
            },
            [this](const engine::Error& error) {
                DialogEnded.Raise();
                return engine::Promise<void>::Rejected(error);
            });
}

void DialogSystem::StopDialog() {
    if (IDialogProcessor* processor = dialogProcessor.get()) processor->StopDialog();
}
