#pragma once
// Runs the game's dialogs for the tutorial graph; a plain service built by the container. The
// display is the dialog processor's (the dialog window, connected by the user-interface root).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/runtime/Lifetime.h"
#include "engine/runtime/Promise.h"
#include "game/flow/DialogData.h"
#include "game/flow/IDialogProcessor.h"

class DialogSystem : public engine::Object {
public:
    DialogSystem() : engine::Object("DialogSystem") {}

    engine::Event<> DialogStarted;
    engine::Event<> DialogEnded;

    // The processor must be an engine object; it reads as none once destroyed.
    void SetDialogProcessor(IDialogProcessor* processor) { dialogProcessor = processor; }
    IDialogProcessor* DialogProcessor() const { return dialogProcessor.get(); }
    // Settles as the processor's dialog does, after DialogEnded; rejected, with DialogEnded
    // still raised, when no processor is connected.
    engine::Promise<void> StartDialog(const DialogData& dialogData);
    void StopDialog();

    // The last dialog started.
    const DialogData& CurrentDialog() const { return currentDialog; }

private:
    DialogData currentDialog;
    engine::Ref<IDialogProcessor> dialogProcessor;
    engine::Lifetime lifetime_;
};
