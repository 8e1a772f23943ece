#pragma once
// A window of the user interface. For now only what the application core's windows need:
// one initialisation before the first opening, opening and closing; the window stack,
// navigation and animations complete this class.
#include "engine/runtime/Component.h"

class UIWindow : public engine::Behaviour {
public:
    bool IsOpen() const { return isOpen_; }

    // Initialises once, then shows the window's object.
    virtual void Open();
    // Hides the window's object.
    virtual void Close();

    static void Reflect(engine::TypeBuilder<UIWindow>& t);

protected:
    // Runs once, before the first opening.
    virtual void InitializeInternal() {}

private:
    bool initialized_ = false;
    bool isOpen_ = false;
};
