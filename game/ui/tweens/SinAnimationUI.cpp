/*
 * Places the rectangle from the time since startup alone, so it keeps no progress and copies with
 * the same speed swing in step.
 */
#include "game/ui/tweens/SinAnimationUI.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"

void SinAnimationUI::Update() {
    engine::RectTransform* rect = RectTransform();
    if (!rect) return;
    // animationSpeed is in radians per second: at 1 a full swing takes about 6.28 s.
    const float s = std::sin(static_cast<float>(engine::Time::realtimeSinceStartup) * animationSpeed);
    // Maps the sine's -1..1 to 0..1, so s = 0 gives the midpoint.
    rect->SetAnchoredPosition(engine::Vector2::Lerp(minPos, maxPos, engine::Mathf::Clamp01((s + 1.0f) * 0.5f)));
}

void SinAnimationUI::Reflect(engine::TypeBuilder<SinAnimationUI>& t) {
    t.Base<RectTransformBehaviour>()
        .Field("minPos", &SinAnimationUI::minPos)
        .Field("maxPos", &SinAnimationUI::maxPos)
        .Field("animationSpeed", &SinAnimationUI::animationSpeed);
}

REFLECT_TYPE(SinAnimationUI);
