#pragma once
// The cover shown while a level, the road map or another slow step loads: it fades in, runs the
// step behind it (in the Default style with its content and a progress bar), fades out and
// closes. Loadings asked for while one runs wait for it and then run in turn, so that every one
// ends and the last leaves the screen uncovered.
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/runtime/Promise.h"
#include "game/ui/windows/UIWindow.h"

namespace engine {
class GameObject;
}
class SliderTween;
class UITweenAnimation;

class LoadingWindow : public UIWindow {
public:
    enum class LoadingWindowStyle : int32_t {
        Default = 0,  // cover, content with the progress bar, cover again
        Black = 1,    // a plain cover, no content
    };
    // Starts the slow work and returns its promise, which may report progress (0 to 1).
    using LoadingStep = std::function<engine::Promise<>()>;

    engine::Ref<engine::GameObject> contentRoot;  // art and progress bar, Default style only
    engine::Ref<UITweenAnimation> fadeInTween;    // fades the cover in
    engine::Ref<UITweenAnimation> fadeOutTween;   // fades the cover out
    engine::Ref<SliderTween> progressBar;

    // Covers the screen, runs the step, uncovers and closes. Black: resolves once closed (a
    // rejected step closes at once, without the fade-out). Default: resolves once the step has
    // settled and the loading end (the cover again, then the fade-out and the close) has begun.
    // A rejected step still ends the loading; the promise resolves either way. It stays pending
    // when the window is closed from outside before then.
    engine::Promise<> Open(LoadingStep step, LoadingWindowStyle style);
    // The Default loading of a step that is already done.
    void Open() override;
    // The plain window close; it ends the loading under way and starts the next one asked for.
    void Close() override;
    // Animates the progress bar to the value (0 to 1).
    void HandleProgress(float progress);

    static void Reflect(engine::TypeBuilder<LoadingWindow>& t);

private:
    struct Loading {
        LoadingStep step;
        LoadingWindowStyle style = LoadingWindowStyle::Default;
        engine::Promise<> done;
    };
    void StartNext();
    void RunBlack(Loading loading);
    void RunDefault(Loading loading);
    void LoadingEnd();
    engine::Promise<> RunStep(const LoadingStep& step);
    engine::Promise<> FadeIn(float delay);
    engine::Promise<> FadeOut();
    void ShowContent(bool shown);
    // Continuations of a loading that a close from outside ended do nothing more.
    template <class F>
    auto WhileRunning(F f);

    std::deque<Loading> waiting_;
    uint64_t running_ = 0;  // the number of the loading under way; 0 for none
    uint64_t lastRun_ = 0;
};
