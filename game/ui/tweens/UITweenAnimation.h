#pragma once
// The curve-driven scale and fade of windows and indicators, on real time: it runs while the
// game is paused and advances at most MAX_LAG_VALUE a frame.
//
// A restart of an interruptible run starts a second run beside the first; both write every
// frame and the first to complete resolves the play promise and clears IsPlaying.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Routine.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/ui/tweens/TweenAnimationBase.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Shadow;
class Transform;
}  // namespace engine

class UITweenAnimation : public TweenAnimationBase {
public:
    static constexpr float MAX_LAG_VALUE = 0.05f;       // the longest real-time step of a frame
    static constexpr float CANVAS_CLICK_ALPHA = 0.99f;  // above it the group blocks input again

    engine::Ref<engine::Transform> root;  // local scale animated
    engine::Ref<engine::CanvasGroup> canvas;
    bool changeCanvasAlpha = false;
    std::vector<engine::Ref<engine::Graphic>> graphics;
    engine::Ref<AnimationCurveScriptableObject> scaleAnimation;  // over seconds
    engine::Ref<AnimationCurveScriptableObject> alphaAnimation;  // over seconds
    bool overrideAlpha = false;  // graphics take the curve's alpha instead of scaling their own
    float delay = 0.0f;          // real seconds before the run moves
    bool scaleX = true;
    bool scaleY = true;
    bool resolvePromiseOnAnimationStart = false;

    UITweenAnimation* InitSelf(float newDelay);
    // A run backwards, under the same guard as Play; no promise is made.
    void PlayRevert();
    void ResetTween() override;
    // What the editor fills in when the component is added: its own transform and every
    // graphic on its object and below.
    void Reset();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<UITweenAnimation>& t);

protected:
    void PlayInternal() override;
    void StopInternal() override;

private:
    engine::Routine Run(bool forwards);
    float Duration() const;
    void ApplyAt(float time);
    void SetScale(float s);
    void SetAlpha(float a);
    void Initialize();

    std::vector<float> alphas;
    // With a canvas group and changeCanvasAlpha: the shadows under the group, which fade
    // with the fifth power of the alpha.
    std::vector<engine::Ref<engine::Shadow>> shadows;
    std::vector<float> shadowAlphas;
    engine::Vector3 initialScale = engine::Vector3::one();
    bool initialized = false;
};
