#pragma once
// Rect: an axis-aligned 2D rectangle from its minimum corner (x, y) and its size, y up.
#include "engine/core/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    float xMin() const { return width >= 0.0f ? x : x + width; }
    float xMax() const { return width >= 0.0f ? x + width : x; }
    float yMin() const { return height >= 0.0f ? y : y + height; }
    float yMax() const { return height >= 0.0f ? y + height : y; }
    Vector2 position() const { return {x, y}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    // Moving an edge keeps the opposite edge where it is.
    void SetXMin(float v) {
        width += x - v;
        x = v;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMin(float v) {
        height += y - v;
        y = v;
    }
    void SetYMax(float v) { height = v - y; }
    void SetMin(Vector2 v) {
        SetXMin(v.x);
        SetYMin(v.y);
    }
    void SetMax(Vector2 v) {
        SetXMax(v.x);
        SetYMax(v.y);
    }
    void SetPosition(Vector2 v) {
        x = v.x;
        y = v.y;
    }
    void SetCenter(Vector2 c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    void SetSize(Vector2 s) {
        width = s.x;
        height = s.y;
    }

    // Inclusive at the minimum edges, exclusive at the maximum ones, so tiled rects never share
    // a point. A rect with negative size is treated as its normalised form.
    bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    // True when the interiors share some area; touching edges do not overlap.
    bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
               other.yMin() < yMax();
    }

    // The point at normalised coordinates (0..1, clamped) inside the rect.
    static Vector2 NormalizedToPoint(const Rect& r, Vector2 normalized) {
        return {r.x + r.width * Clamp01(normalized.x), r.y + r.height * Clamp01(normalized.y)};
    }
    // Normalised coordinates (clamped to 0..1) of point; a zero-size side gives 0.
    static Vector2 PointToNormalized(const Rect& r, Vector2 point) {
        return {Ratio(point.x - r.x, r.width), Ratio(point.y - r.y, r.height)};
    }

private:
    static float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
    static float Ratio(float offset, float length) {
        return length != 0.0f ? Clamp01(offset / length) : 0.0f;
    }
};

inline bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

}  // namespace engine
