/*
 * Keeps the two actions given at the open until the window closes. Confirm and Cancel run their
 * action before Close, because Close empties both; an empty action is skipped and the window still
 * closes.
 */
#include "game/ui/windows/UIConfirmationWindow.h"

#include <utility>

REFLECT_TYPE(UIConfirmationWindow);

void UIConfirmationWindow::Reflect(engine::TypeBuilder<UIConfirmationWindow>& t) {
    t.Base<UITweenWindow>()
        .Method("Confirm", &UIConfirmationWindow::Confirm)
        .Method("Cancel", &UIConfirmationWindow::Cancel);
}

void UIConfirmationWindow::Open(Action onConfirm, Action onCancel) {
    UITweenWindow::Open();
    confirm = std::move(onConfirm);
    cancel = std::move(onCancel);
}

void UIConfirmationWindow::Close() {
    UITweenWindow::Close();
    confirm = nullptr;
    cancel = nullptr;
}

void UIConfirmationWindow::Confirm() {
    // A copy: the action may replace the actions while it runs.
    if (Action action = confirm) action();
    Close();
}

void UIConfirmationWindow::Cancel() {
    if (Action action = cancel) action();
    Close();
}
