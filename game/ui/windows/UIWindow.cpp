#include "game/ui/windows/UIWindow.h"

#include "engine/runtime/GameObject.h"

REFLECT_TYPE(UIWindow);

void UIWindow::Reflect(engine::TypeBuilder<UIWindow>& t) {
    t.Base<engine::Behaviour>();
}

void UIWindow::Open() {
    if (!initialized_) {
        initialized_ = true;
        InitializeInternal();
    }
    isOpen_ = true;
    gameObject()->SetActive(true);
}

void UIWindow::Close() {
    isOpen_ = false;
    gameObject()->SetActive(false);
    whileOpen_.Clear();
}
