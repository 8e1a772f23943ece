#pragma once
// BoxCollider2D: a rectangle of `size` around the offset.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    static void Reflect(TypeBuilder<BoxCollider2D>& t);

protected:
    Shape2D LocalShape() const override;
    size_t ShapeHash() const override;

private:
    Vector2 size_ = Vector2::one();
};

}  // namespace engine
