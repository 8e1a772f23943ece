/*
 * Scrolls a content rect inside a view by writing its anchored position. The drag handlers place
 * it relative to the positions recorded in OnBeginDrag; LateUpdate measures the drag's speed or,
 * with no drag, lets Glide use up the stored velocity. Both paths rely on ComputeBounds to bring
 * the content into view space and on CalculateOffset for the way back inside the edges. LateUpdate
 * records the frame's position last, because the speed and the change check need the previous one.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The stretch shown for dragging `over` past the edge of a view `viewSize` long: less and less.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize but never reaches it: in a view of 100, dragging 100 past the
    // edge shows (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

constexpr float kStopSpeed = 1.0f;  // canvas units per second

}  // namespace

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Base<UIBehaviour>()
        .Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal_)
        .Field("vertical", &ScrollRect::vertical_)
        .Field("movementType", &ScrollRect::movementType_)
        .Field("elasticity", &ScrollRect::elasticity_)
        .Field("inertia", &ScrollRect::inertia_)
        .Field("decelerationRate", &ScrollRect::decelerationRate_);
}
REFLECT_TYPE(ScrollRect);

RectTransform* ScrollRect::viewport() const { return viewport_ ? viewport_.get() : rectTransform(); }

ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    RectTransform* view = viewport();
    RectTransform* c = content_.get();
    if (!view) return b;
    b.view = view->rect();
    if (!c) return b;
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo = view->WorldToLocal(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        // Going through world space takes in the content's scale and rotation and those of any
        // objects between it and the view.
        Vector2 p = view->WorldToLocal(corners[i]);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    Vector2 size = hi - lo;
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = b.view.size()[a] - size[a];
        if (excess <= 0.0f) continue;
        // The added length is shared out by the pivot. Content 120 high in a view of 200 has an
        // excess of 80: with pivot 1 it all goes below and the top stays, with pivot 0.5 each side
        // gets 40.
        lo[a] -= excess * pivot[a];
        size[a] = b.view.size()[a];
    }
    b.content = Rect(lo, size);
    return b;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds b = ComputeBounds();
    float contentSize = b.content.size()[axis], viewSize = b.view.size()[axis];
    float viewMin = b.view.min()[axis], contentMin = b.content.min()[axis];
    // Content that fits has no range to divide by, so the answer is just one end or the other.
    if (contentSize <= viewSize + 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
    // With content 500 and view 200 long, view minimum -100 and content minimum -250, this is 150
    // / 300 = 0.5.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    if (movementType_ != MovementType::Unrestricted) value = Mathf::Clamp01(value);
    Bounds b = ComputeBounds();
    float hidden = b.content.size()[axis] - b.view.size()[axis];
    // The inverse of NormalizedPosition: with 300 hidden, a view minimum of -100 and value 0.5,
    // the content must begin at -250.
    float wantedMin = b.view.min()[axis] - value * hidden;
    Vector2 anchored = c->anchoredPosition();
    float moved = anchored[axis] + wantedMin - b.content.min()[axis];
    // A value that is already in effect changes nothing and leaves a glide running. A real jump
    // clears the axis's velocity, which would otherwise carry the content away from the new place.
    if (std::fabs(anchored[axis] - moved) > 0.01f) {
        anchored[axis] = moved;
        c->SetAnchoredPosition(anchored);
        velocity_[axis] = 0.0f;
    }
}

Vector2 ScrollRect::CalculateOffset(const Bounds& b, Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min = b.content.min(), max = b.content.max();
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        // Content from 0 to 500 in a view from 0 to 200, moved by 30, leaves a gap on the left and
        // gives -30. ComputeBounds makes content at least view-sized, so closing one gap does not
        // open another.
        if (min.x > b.view.xMin()) offset.x = b.view.xMin() - min.x;
        else if (max.x < b.view.xMax()) offset.x = b.view.xMax() - max.x;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < b.view.yMax()) offset.y = b.view.yMax() - max.y;
        else if (min.y > b.view.yMin()) offset.y = b.view.yMin() - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    // A switched-off axis keeps its current value, whatever the drag or glide worked out.
    if (!horizontal_) p.x = current.x;
    if (!vertical_) p.y = current.y;
    c->SetAnchoredPosition(p);
}

bool ScrollRect::CanDrag(const PointerEventData& e) const {
    return e.button == PointerButton::Left && IsActive() && content_.get() != nullptr;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // Pressing stops a running glide even if no drag follows.
    if (e.button == PointerButton::Left) velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!CanDrag(e)) return;
    // Measured in view space, which stays put while the content moves under the pointer.
    pointerStart_ = viewport()->WorldToLocal(e.position);
    contentStart_ = content_->anchoredPosition();
    previousPosition_ = contentStart_;  // the drag's speed counts from here
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !CanDrag(e)) return;
    Vector2 pointer = viewport()->WorldToLocal(e.position);
    // Counted from the start of the drag, not from the last event, so no error builds up and the
    // content returns when the pointer does.
    Vector2 position = contentStart_ + (pointer - pointerStart_);
    Bounds b = ComputeBounds();
    // The bounds show the content where it is now, so the delta is the wanted position minus the
    // current one.
    Vector2 offset = CalculateOffset(b, position - content_->anchoredPosition());
    // This puts the content exactly at the edge, where Clamped leaves it. Elastic then gives part
    // back: with an offset of -100 in a view of 100, subtracting about -35.5 leaves it 35.5 past
    // the edge.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // Past the edge the content follows the pointer less and less.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], b.view.size()[a]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The velocity is kept for Glide. CanDrag is not asked, so the drag ends even if the content
    // was cleared meanwhile.
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnDisable() {
    // Otherwise an old drag or glide would go on when the object is enabled again.
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::Glide(float dt, const Bounds& b, Vector2 offset) {
    Vector2 position = content_->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        if (movementType_ == MovementType::Elastic && offset[a] != 0.0f) {
            float speed = velocity_[a];
            // The target is the nearest position inside the edges, and the current speed goes in,
            // so a fast glide can run on past the edge before it returns. This branch comes first,
            // so the spring works without inertia too.
            position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity_, Mathf::Infinity, dt);
            velocity_[a] = std::fabs(speed) < kStopSpeed ? 0.0f : speed;
        } else if (inertia_) {
            // The power makes the slowdown independent of frame rate: at a rate of 0.135, two
            // half-second frames each keep about 0.367, together 0.135.
            velocity_[a] *= std::pow(decelerationRate_, dt);
            // Decay alone only nears zero; the cut-off lets LateUpdate stop calling Glide.
            if (std::fabs(velocity_[a]) < kStopSpeed) velocity_[a] = 0.0f;
            position[a] += velocity_[a] * dt;
        } else {
            velocity_[a] = 0.0f;
        }
    }
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(b, position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    // Unscaled time keeps scrolling alive while the game's time scale is zero.
    float dt = Time::unscaledDeltaTime;
    Bounds b = ComputeBounds();
    Vector2 offset = CalculateOffset(b, Vector2::zero());
    if (!dragging_ && dt > 0.0f && (offset != Vector2::zero() || velocity_ != Vector2::zero())) Glide(dt, b, offset);
    if (dragging_ && inertia_ && dt > 0.0f) {
        Vector2 measured = (c->anchoredPosition() - previousPosition_) / dt;
        // Blending evens out jerky frames: at 0.02 seconds a frame, the velocity moves a fifth of
        // the way to the measured one.
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10.0f);
    }
    // Measured again because Glide may have moved the content. Comparing the rects as well as the
    // position means a resize also raises the event.
    Bounds now = ComputeBounds();
    Vector2 position = c->anchoredPosition();
    if (now.view != previousView_ || now.content != previousContent_ || position != previousPosition_)
        onValueChanged.Raise(normalizedPosition());
    // These values were taken before the handlers ran, so content moved by a handler counts as a
    // change in the next frame.
    previousView_ = now.view;
    previousContent_ = now.content;
    previousPosition_ = position;
}

}  // namespace engine
