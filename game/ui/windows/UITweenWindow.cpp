/*
 * Open and Close each stop the opposite tween, play their own and finish the request in the
 * callback of its promise. Where no tween can play, they finish within the call. The force
 * variants go straight to the plain window and leave the tweens alone.
 */
#include "game/ui/windows/UITweenWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"

REFLECT_TYPE(UITweenWindow);

void UITweenWindow::Reflect(engine::TypeBuilder<UITweenWindow>& t) {
    t.Base<UIWindow>()
        .Field("openTween", &UITweenWindow::openTween)
        .Field("closeTween", &UITweenWindow::closeTween)
        .Method("ForceOpen", &UITweenWindow::ForceOpen)
        .Method("ForceClose", &UITweenWindow::ForceClose);
}

void UITweenWindow::Open() {
    Initialize();
    // The interrupted close never completes: its requests wait for a later close.
    if (Playing(closeTween)) closeTween->Stop();
    // The object has to be active before the next check, which then fails only because of an
    // inactive parent.
    ActivateForOpen();
    if (Missing(openTween, "open") || !gameObject()->activeInHierarchy()) {
        ResolveOpenPromises();
        OnOpenAnimationEnd();
        return;
    }
    openTween->PlayPromise().Then(this, [this] {
        ResolveOpenPromises();
        OnOpenAnimationEnd();
    });
}

void UITweenWindow::Close() {
    // The window is already closed, so waiting close requests are settled without a tween.
    if (!gameObject()->activeSelf()) {
        ResolveClosePromises();
        return;
    }
    // Stopped, the open tween's promise never settles: the interrupted open never completes.
    if (Playing(openTween)) openTween->Stop();
    if (!gameObject()->activeInHierarchy() || Missing(closeTween, "close")) {
        UIWindow::Close();
        return;
    }
    if (closeTween->IsPlaying()) return;  // the running close completes the new request too
    // Ended as the close begins, not after the tween.
    EndSubscriptionsWhileOpen();
    closeTween->PlayPromise().Then(this, [this] {
        // The close tween's changes are undone before the window closes, so they do not carry over
        // into the next open. The tween is checked again, as it may be gone by the time the
        // callback runs.
        if (closeTween) closeTween->ResetTween();
        UIWindow::Close();
        OnCloseAnimationEnd();
    });
}

void UITweenWindow::ForceOpen() {
    UIWindow::Open();
}

void UITweenWindow::ForceClose() {
    UIWindow::Close();
}

bool UITweenWindow::InTweenTransition() const {
    // A playing close tween counts even while the window is inactive or disabled.
    return (isActiveAndEnabled() && Playing(openTween)) || Playing(closeTween);
}

bool UITweenWindow::Playing(const engine::Ref<TweenAnimationBase>& tween) const {
    return tween && tween->IsPlaying();
}

// The word given fills both places in the message: "close" logs that the window has no close tween
// and closes without one.
bool UITweenWindow::Missing(const engine::Ref<TweenAnimationBase>& tween, const char* which) const {
    if (tween) return false;
    engine::Log::Error("[UITweenWindow] '" + gameObject()->name() + "' has no " + which +
                       " tween: it " + which + "s without one");
    return true;
}
