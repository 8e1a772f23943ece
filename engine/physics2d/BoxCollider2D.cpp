/*
 * Gives the base class a rectangle and a fingerprint of its size, from which the cached world
 * shape is built and renewed.
 */
#include "engine/physics2d/BoxCollider2D.h"

namespace engine {

REFLECT_TYPE(BoxCollider2D);

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>().Field("size", &BoxCollider2D::size_);
}

Shape2D BoxCollider2D::LocalShape() const { return Shape2D::Rectangle(offset(), size_); }

size_t BoxCollider2D::ShapeHash() const { return HashCombine2D(HashCombine2D(size_t{11}, size_.x), size_.y); }

}  // namespace engine
