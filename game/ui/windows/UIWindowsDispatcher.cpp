/*
 * Coordinates opening and closing so that the stack and the focus are updated along with the
 * windows themselves. Opening records the window first, runs its Open, and chains the replaced
 * window's close to the resulting promise. Closing removes a stack entry before it closes the
 * window, and going back chains an open to that close. A null window yields a rejected promise, so
 * callers handle it like any other failed operation.
 */
#include "game/ui/windows/UIWindowsDispatcher.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "game/ui/windows/UIWindow.h"

namespace {

const char* const OPEN_LOG = "[UIWindowsDispatcher] OpenWindow = ";
const char* const CLOSE_LOG = "[UIWindowsDispatcher] CloseWindow = ";

engine::Promise<> NoWindow(const char* operation) {
    return engine::Promise<>::Rejected(engine::Error(std::string("[UIWindowsDispatcher] ") + operation +
                                                     " without a window"));
}

}  // namespace

engine::Promise<> UIWindowsDispatcher::OpenWindow(UIWindow* window) {
    if (!window) return NoWindow("OpenWindow");
    if (debug) engine::Log::Info(OPEN_LOG + window->gameObject()->name());

    // Reopening the focused window adds no stack entry and replaces nothing; on the path below it
    // would be its own predecessor and be closed after opening.
    if (window == focusWindow.get()) {
        engine::Promise<> opened = window->IfOpen();
        window->Open();
        return opened;
    }
    // Read before focusWindow is overwritten below; for an overlay it stays empty, so nothing is
    // closed.
    engine::Ref<UIWindow> replaced = window->type != UIWindowType::Overlay ? focusWindow : nullptr;
    windowsStack.emplace_back(window);
    // Stack and focus change before Open, so handlers that run during the open already see this
    // window as focused.
    focusWindow = window;
    engine::Promise<> opened = window->IfOpen();
    window->Open();
    if (!replaced) return opened;
    return opened.Then([replaced]() -> engine::Promise<> {
        // Looked up again because the replaced window may be gone by the time the open completes.
        if (UIWindow* previous = replaced.get()) return previous->ClosePromise();
        return engine::Promise<>::Resolved();
    });
}

engine::Promise<> UIWindowsDispatcher::CloseWindow(UIWindow* window) {
    if (!window) return NoWindow("CloseWindow");
    if (debug) engine::Log::Info(CLOSE_LOG + window->gameObject()->name());

    for (auto entry = windowsStack.begin(); entry != windowsStack.end(); ++entry) {
        if (entry->get() == window) {
            // The loop must stop here, since erasing invalidates the iterator. With a stack of A,
            // B, A, closing A leaves B, A.
            windowsStack.erase(entry);
            break;
        }
    }
    engine::Promise<> closed = window->ClosePromise();
    // Relies on the entry having been erased above: with A below overlay B, only A remains and
    // takes the focus. Closing a Default window leaves focusWindow unchanged.
    if (window->type == UIWindowType::Overlay) focusWindow = LastWindow();
    return closed;
}

engine::Promise<> UIWindowsDispatcher::CloseCurrentOpenPrevious() {
    engine::Promise<> closed = LastWindow() ? CloseWindow(LastWindow()) : engine::Promise<>::Resolved();
    return closed.Then(&lifetime_, [this]() -> engine::Promise<> {
        // The stack is read when the close completes, not when it was requested, so changes made
        // in between count.
        if (UIWindow* previous = LastWindow()) return OpenWindow(previous);
        return engine::Promise<>::Resolved();
    });
}

void UIWindowsDispatcher::Reset() {
    windowsStack.clear();
    focusWindow = nullptr;
}

void UIWindowsDispatcher::LogWindowsStack() const {
    std::string line;
    for (const auto& entry : windowsStack) {
        if (UIWindow* window = entry.get()) line += window->gameObject()->name();
        // Written for a vanished window too: A, a gone window and B give "A----B--".
        line += "--";
    }
    engine::Log::Info(line);
}

UIWindow* UIWindowsDispatcher::LastWindow() const {
    // Null means either an empty stack or a last entry whose window is gone.
    return windowsStack.empty() ? nullptr : windowsStack.back().get();
}
