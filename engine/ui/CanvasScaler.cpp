/*
 * Works out one scale number from a screen size: a fixed factor, or a value derived from how far
 * the screen's width and height differ from the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Base<UIBehaviour>()
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode_)
        .Field("scaleFactor", &CanvasScaler::scaleFactor_)
        .Field("referenceResolution", &CanvasScaler::referenceResolution_)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode_)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
}
REFLECT_TYPE(CanvasScaler);

void CanvasScaler::SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = Mathf::Clamp01(m); }

float CanvasScaler::ComputeScale(Vector2 screen) const {
    // The setter stores the factor unchecked, so zero or a negative value is replaced by 1 here.
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
    // Keeps the divisions and logarithms below on positive numbers.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    float wide = screen.x / referenceResolution_.x;
    float high = screen.y / referenceResolution_.y;
    switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
        // A 1600x600 screen against 800x600 gives wide 2 and high 1: Expand takes 1, Shrink takes
        // 2.
        return Mathf::Min(wide, high);
    case ScreenMatchMode::Shrink:
        return Mathf::Max(wide, high);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending in log space makes 0.5 treat a doubled width and a halved height alike.
    float blended = Mathf::LerpUnclamped(std::log2(wide), std::log2(high), Mathf::Clamp01(matchWidthOrHeight_));
    // Wide 2 and high 0.5 have logs 1 and -1; a match of 0.5 blends them to 0, so the scale is 1.
    return std::exp2(blended);
}

}  // namespace engine
