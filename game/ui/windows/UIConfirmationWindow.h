#pragma once
// A yes/no window: its yes and no controls call Confirm and Cancel, which run the action given
// at the open and close the window. Any close forgets both actions.
#include <functional>

#include "game/ui/windows/UITweenWindow.h"

class UIConfirmationWindow : public UITweenWindow {
public:
    using Action = std::function<void()>;

    // Set by Open, not in the editor; either may be empty.
    Action confirm;
    Action cancel;

    using UITweenWindow::Open;
    // The tween open, then remembers both actions in place of earlier ones.
    void Open(Action onConfirm, Action onCancel);
    // The tween close, then forgets both actions.
    void Close() override;
    // Runs confirm when set, then Close.
    virtual void Confirm();
    // Runs cancel when set, then Close.
    void Cancel();

    static void Reflect(engine::TypeBuilder<UIConfirmationWindow>& t);
};
