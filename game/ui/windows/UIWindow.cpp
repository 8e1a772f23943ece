/*
 * Takes a window through its open and close: the object's active state changes first, then the
 * waiting requests resolve, then the events are raised. Requests wait in two separate lists, one
 * for opens and one for closes, each created when its first request arrives and emptied once
 * resolved. The promise variants add a request and then run the ordinary Open or Close.
 */
#include "game/ui/windows/UIWindow.h"

#include "engine/runtime/GameObject.h"

REFLECT_TYPE(UIWindow);

void UIWindow::Reflect(engine::TypeBuilder<UIWindow>& t) {
    t.Base<RectTransformBehaviour>()
        // "type" names the component in scene data, so the window type goes under another key.
        .Field("windowType", &UIWindow::type)
        .Method("Open", &UIWindow::Open)
        .Method("Close", &UIWindow::Close);
}

void UIWindow::Open() {
    Initialize();
    ActivateForOpen();
    ResolveOpenPromises();
}

void UIWindow::Close() {
    DeactivateForClose();
    ResolveClosePromises();
}

engine::Promise<> UIWindow::OpenPromise() {
    // Requested before Open because the base Open resolves the list within the call; a request
    // added afterwards would wait for the next open.
    engine::Promise<> request = IfOpen();
    Open();
    return request;
}

engine::Promise<> UIWindow::ClosePromise() {
    if (gameObject()->activeSelf()) {
        engine::Promise<> request = IfClose();
        Close();
        return request;
    }
    // Requests made through IfClose while the window was already closed complete here instead of
    // waiting for another open and close.
    ResolveClosePromises();
    return engine::Promise<>::Resolved();
}

engine::Promise<> UIWindow::IfOpen() {
    return AddRequest(openPromises);
}

engine::Promise<> UIWindow::IfClose() {
    return AddRequest(closePromises);
}

bool UIWindow::IsOpened() const {
    return gameObject()->activeSelf();
}

void UIWindow::Initialize() {
    if (isInitialized_) return;
    InitializeInternal();
    // Set only after InitializeInternal returns, so IsInitialized is still false while that runs.
    isInitialized_ = true;
}

void UIWindow::ResolveOpenPromises() {
    ResolveRequests(openPromises);
    Opened.Raise(this);
    AnyOpened().Raise(this);
}

engine::Event<UIWindow*>& UIWindow::AnyOpened() {
    // Built at the first call, so it exists whatever order the program's other static objects are
    // built in.
    static engine::Event<UIWindow*> event;
    return event;
}

void UIWindow::ResolveClosePromises() {
    ResolveRequests(closePromises);
    Closed.Raise(this);
}

void UIWindow::ActivateForOpen() {
    // Opening a window that is already open would otherwise leave its earlier handlers subscribed
    // beside the new ones.
    whileOpen_.Clear();
    gameObject()->SetActive(true);
}

void UIWindow::DeactivateForClose() {
    gameObject()->SetActive(false);
    whileOpen_.Clear();
}

engine::Promise<> UIWindow::AddRequest(std::optional<Requests>& requests) {
    if (!requests) requests.emplace();
    engine::Promise<> request;
    requests->emplace_back(request);
    return request;
}

void UIWindow::ResolveRequests(std::optional<Requests>& requests) {
    if (!requests) return;
    // The length is read again at every step: a request that a continuation adds during the
    // walk resolves in the same walk.
    for (size_t i = 0; i < requests->size(); ++i) {
        // Moved out and its slot emptied before resolving: a continuation may add a request, and
        // the growing vector could then move its elements and invalidate a reference into it.
        std::optional<engine::Promise<>> request = std::move((*requests)[i]);
        (*requests)[i].reset();
        if (request) request->Resolve();
    }
    requests->clear();
}
