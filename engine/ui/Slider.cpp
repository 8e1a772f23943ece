/*
 * Keeps a number within two bounds and shows it by moving the anchors of a fill and a handle.
 * Pointer input becomes a position along the axis, then a fraction, then a value; Set clamps it,
 * redraws and raises the event. Setters that change the range or the layout redraw by themselves,
 * because Set does nothing when the value stays the same.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_)
        .Field("direction", &Slider::direction_)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_);
}
REFLECT_TYPE(Slider);

// The bounds are sorted first, so a minimum above the maximum still clamps.
float Slider::ClampValue(float v) const {
    float lo = Mathf::Min(minValue_, maxValue_), hi = Mathf::Max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(minValue_, maxValue_, n)); }

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Set may leave the value alone while its fraction changes: 5 in 0 to 10 is 0.5, but in 4 to
    // 10 about 0.17. Hence the separate UpdateVisuals.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float clamped = ClampValue(v);
    // Comparing after clamping means that dragging on past an end raises no further events. Below,
    // the visuals are updated before listeners run.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Writes the field directly, so bringing the value into range here raises no event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

// At a fraction of 0.25, LeftToRight gives the fill anchors 0 to 0.25 and the handle 0.25;
// RightToLeft gives 0.75 to 1 and 0.75. The other axis stays stretched from 0 to 1.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        if (reversed()) lo[a] = 1.0f - n;
        else hi[a] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

RectTransform* Slider::ClickRect() const {
    if (RectTransform* h = handleRect_.get(); h && h->parentRect()) return h->parentRect();
    if (RectTransform* f = fillRect_.get(); f && f->parentRect()) return f->parentRect();
    return rectTransform();
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsPrimary(e) || !IsActive() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    // Cleared on each accepted press, so an offset from an earlier grab cannot shift a press
    // beside the handle.
    grabOffset_ = Vector2::zero();
    RectTransform* handle = handleRect_.get();
    if (handle && handle->ContainsWorldPoint(e.position)) {
        // Pressed on the handle: keep the grab point under the pointer instead of jumping.
        grabOffset_ = handle->WorldToLocal(e.position) - handle->rect().center();
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsPrimary(e) || !IsActive() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = ClickRect();
    if (!area) return;
    Rect r = area->rect();
    int a = axis();
    // An area without length has no position to measure, and would divide by zero below.
    if (r.size()[a] <= 0.0f) return;
    Vector2 local = area->WorldToLocal(e.position) - grabOffset_;
    // In an area from -100 to 100, a local position of 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed.
    float t = Mathf::Clamp01((local[a] - r.min()[a]) / r.size()[a]);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

}  // namespace engine
