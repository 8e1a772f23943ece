#pragma once
// What shows a dialog for the dialog service: the dialog window.
#include "engine/runtime/Promise.h"
#include "game/flow/DialogData.h"

class IDialogProcessor {
public:
    virtual ~IDialogProcessor() = default;
    // Resolved when the dialog is closed.
    virtual engine::Promise<void> StartDialog(const DialogData& dialogData) = 0;
    virtual void StopDialog() = 0;
};
