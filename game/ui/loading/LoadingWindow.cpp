/*
 * Runs loading steps one at a time behind a fading cover. Open queues a loading and StartNext
 * takes the oldest when none is under way, handing it to the promise chain of its style. Close
 * ends the current loading and starts the next, so the queue moves on from there. Each chain is
 * tied to its loading's number, which makes continuations left over from an ended loading stop
 * instead of acting on its successor.
 */
#include "game/ui/loading/LoadingWindow.h"

#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/GameObject.h"
#include "game/audio/SoundIds.h"
#include "game/ui/tweens/SliderTween.h"
#include "game/ui/tweens/UITweenAnimation.h"

REFLECT_TYPE(LoadingWindow);

namespace {

constexpr float END_FADE_IN_DELAY = 0.5f;  // seconds the full progress bar stays before the cover

}  // namespace

void LoadingWindow::Reflect(engine::TypeBuilder<LoadingWindow>& t) {
    t.Base<UIWindow>()
        .Field("contentRoot", &LoadingWindow::contentRoot)
        .Field("fadeInTween", &LoadingWindow::fadeInTween)
        .Field("fadeOutTween", &LoadingWindow::fadeOutTween)
        .Field("progressBar", &LoadingWindow::progressBar);
}

engine::Promise<> LoadingWindow::Open(LoadingStep step, LoadingWindowStyle style) {
    Loading loading{std::move(step), style, {}};
    // The promise is copied before the loading is moved into the queue, because StartNext may take
    // that loading out again before Open returns.
    engine::Promise<> done = loading.done;
    waiting_.push_back(std::move(loading));
    StartNext();
    return done;
}

void LoadingWindow::Open() {
    Open([] { return engine::Promise<>::Resolved(); }, LoadingWindowStyle::Default);
}

void LoadingWindow::Close() {
    UIWindow::Close();
    if (!running_) return;
    // Zero has to be set before StartNext, which does nothing while a loading is marked as
    // running. It also disarms the continuations of the one just ended.
    running_ = 0;
    StartNext();
}

void LoadingWindow::HandleProgress(float progress) {
    if (progressBar) progressBar->SetValue(progress);
}

void LoadingWindow::StartNext() {
    if (running_ || waiting_.empty()) return;
    Loading loading = std::move(waiting_.front());
    waiting_.pop_front();
    // Numbers start at 1, leaving 0 for none, and are not reused: a late continuation of loading 1
    // finds 2 in running_ and stops.
    running_ = ++lastRun_;
    UIWindow::Open();
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::LOADING, gameObject());
    ShowContent(false);
    // The bar is set back without animation, so the new loading does not show the last one's
    // progress.
    if (progressBar) progressBar->ForceSetValue(0.0f);
    if (loading.style == LoadingWindowStyle::Black)
        RunBlack(std::move(loading));
    else
        RunDefault(std::move(loading));
}

template <class F>
auto LoadingWindow::WhileRunning(F f) {
    // The number is captured when the wrapper is made, not when it runs, so this must be called
    // while the loading it guards is under way.
    return [this, run = running_, f = std::move(f)]() mutable -> engine::Promise<> {
        if (running_ != run) return engine::Promise<>();  // never settles: that loading was ended
        return f();
    };
}

void LoadingWindow::RunBlack(Loading loading) {
    auto finish = WhileRunning([this, done = loading.done] {
        // Close may start the next queued loading before this one's promise resolves.
        Close();
        done.Resolve();
        return engine::Promise<>::Resolved();
    });
    // The finish step also handles rejection, so a failing step skips the fade-out but still
    // closes the window and lets the queue go on.
    FadeIn(0.0f)
        .Then(this, WhileRunning([this, step = std::move(loading.step)] { return RunStep(step); }))
        .Then(this, WhileRunning([this] { return FadeOut(); }))
        .Then(this, finish, [finish](const engine::Error&) mutable { return finish(); });
}

void LoadingWindow::RunDefault(Loading loading) {
    auto end = WhileRunning([this, done = loading.done] {
        // The promise resolves once the ending has begun. running_ stays set until LoadingEnd's
        // chain calls Close, so queued loadings keep waiting through the last fades.
        LoadingEnd();
        done.Resolve();
        return engine::Promise<>::Resolved();
    });
    FadeIn(0.0f)
        .Then(this, WhileRunning([this] {
                  // The content is switched on while the cover hides it, and the fade-out then
                  // reveals it before the step starts.
                  ShowContent(true);
                  return FadeOut();
              }))
        .Then(this, WhileRunning([this, step = std::move(loading.step)] {
                  // The progress callback can outlive the window, so it holds a reference it can
                  // check rather than a bare pointer.
                  engine::Ref<LoadingWindow> self = this;
                  return RunStep(step).Progress([self](float progress) {
                      if (LoadingWindow* window = self.get()) window->HandleProgress(progress);
                  });
              }))
        .Then(this, end, [end](const engine::Error&) mutable { return end(); });
}

void LoadingWindow::LoadingEnd() {
    if (progressBar) progressBar->SetValue(1.0f);
    FadeIn(END_FADE_IN_DELAY)
        .Then(this, WhileRunning([this] {
                  // The content goes away behind the cover, so the last fade-out uncovers what
                  // lies behind the window.
                  ShowContent(false);
                  return FadeOut();
              }))
        .Then(this, WhileRunning([this] {
                  Close();
                  return engine::Promise<>::Resolved();
              }));
}

engine::Promise<> LoadingWindow::RunStep(const LoadingStep& step) {
    return step ? step() : engine::Promise<>::Resolved();
}

// Without its tween the cover simply skips that fade.
engine::Promise<> LoadingWindow::FadeIn(float delay) {
    if (!fadeInTween) return engine::Promise<>::Resolved();
    return fadeInTween->InitSelf(delay)->PlayPromise();
}

engine::Promise<> LoadingWindow::FadeOut() {
    if (!fadeOutTween) return engine::Promise<>::Resolved();
    return fadeOutTween->PlayPromise();
}

void LoadingWindow::ShowContent(bool shown) {
    if (engine::GameObject* content = contentRoot.get()) content->SetActive(shown);
}
