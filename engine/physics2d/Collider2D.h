#pragma once
// Collider2D: the base of the 2D shapes. A shape is defined in its object's local x-y
// plane (plus offset) and placed by the object's transform; queries work in world x and
// y, ignoring z. The world shape is cached and rebuilt when the transform or the fields
// change.
#include <cstdint>

#include "engine/core/Bounds.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/runtime/Component.h"

namespace engine {

class Collider2D : public Component {
public:
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Inside or on the edge.
    bool OverlapPoint(Vector2 point) const;
    // The nearest point of the outline; for a point inside, the nearest outline point too.
    Vector2 ClosestPoint(Vector2 point) const;
    // World box around the shape, at the object's z, flat in z.
    Bounds bounds() const;
    const Shape2D& worldShape() const;

    static void Reflect(TypeBuilder<Collider2D>& t);

protected:
    // The shape in the object's local plane, offset included.
    virtual Shape2D LocalShape() const = 0;
    // A fingerprint of the fields the shape comes from.
    virtual size_t ShapeHash() const = 0;
    // What the cached world shape depends on; a change rebuilds it.
    virtual size_t WorldShapeKey() const;
    virtual Shape2D BuildWorldShape() const;

private:
    friend class CompositeCollider2D;  // merges the world shapes of others

    Vector2 offset_ = Vector2::zero();
    bool enabled_ = true;
    mutable Shape2D world_;
    mutable size_t worldKey_ = 0;
    mutable bool worldBuilt_ = false;
};

// Combine a value into a shape fingerprint.
size_t HashCombine2D(size_t seed, float value);
size_t HashCombine2D(size_t seed, size_t value);

}  // namespace engine
