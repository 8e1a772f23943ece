#pragma once
// The stack of windows opened through the user-interface root, and the focused window. A Default
// window replaces the focused one, which closes once the new one is open; an Overlay window opens
// over it and gives the focus back to the last stacked window when it closes. The stack is the
// history of windows opened here: a replaced window stays in it while closed.
#include <list>

#include "engine/core/Object.h"
#include "engine/runtime/Lifetime.h"
#include "engine/runtime/Promise.h"

class UIWindow;

class UIWindowsDispatcher {
public:
    UIWindowsDispatcher() = default;
    // With debug on, every open and close is written to the log.
    explicit UIWindowsDispatcher(bool debug) : debug(debug) {}

    UIWindow* FocusWindow() const { return focusWindow.get(); }

    // Resolves when the window is open and, for a window that replaced another, that one closed.
    engine::Promise<> OpenWindow(UIWindow* window);
    // Takes the window's oldest entry off the stack and closes it; its ClosePromise.
    engine::Promise<> CloseWindow(UIWindow* window);
    // Back: closes the last stacked window, then opens the one last after that.
    engine::Promise<> CloseCurrentOpenPrevious();
    // Forgets the stack and the focus; opens and closes nothing.
    void Reset();
    // One log line: the stacked windows' object names, oldest first, each followed by "--".
    void LogWindowsStack() const;

private:
    UIWindow* LastWindow() const;

    std::list<engine::Ref<UIWindow>> windowsStack;
    engine::Ref<UIWindow> focusWindow;
    bool debug = false;
    engine::Lifetime lifetime_;
};
