#pragma once
// A window whose open and close play a tween; its requests resolve when the tween ends.
//
// A close during the open tween stops it, and an open during the close tween stops that one: the
// interrupted open or close never completes, its requests stay pending until a later completed
// one. A window under an inactive parent cannot play, so it opens and closes at once, and so
// does a window missing a tween (with an error naming it).
#include "engine/runtime/Promise.h"
#include "game/ui/tweens/TweenAnimationBase.h"
#include "game/ui/windows/UIWindow.h"

class UITweenWindow : public UIWindow {
public:
    engine::Ref<TweenAnimationBase> openTween;   // required
    engine::Ref<TweenAnimationBase> closeTween;  // required

    void Open() override;
    void Close() override;
    // The plain window's open and close, without tweens.
    void ForceOpen();
    void ForceClose();

    static void Reflect(engine::TypeBuilder<UITweenWindow>& t);

protected:
    // The open or close tween is playing (the open one only while the window is active and enabled).
    bool InTweenTransition() const;
    // Run once the open (close) animation is over; the close one only after the close tween.
    virtual void OnOpenAnimationEnd() {}
    virtual void OnCloseAnimationEnd() {}

private:
    bool Playing(const engine::Ref<TweenAnimationBase>& tween) const;
    bool Missing(const engine::Ref<TweenAnimationBase>& tween, const char* which) const;
};
