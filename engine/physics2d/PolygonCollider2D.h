#pragma once
// PolygonCollider2D: one or more closed paths of points around the offset; paths inside
// others cut holes (even-odd).
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    const std::vector<Vector2>& GetPath(int index) const { return paths_.at(static_cast<size_t>(index)); }
    // Grows the list of paths as needed.
    void SetPath(int index, std::vector<Vector2> points);
    void SetPathCount(int count) { paths_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
    // The first path.
    const std::vector<Vector2>& points() const;
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

    static void Reflect(TypeBuilder<PolygonCollider2D>& t);

protected:
    Shape2D LocalShape() const override;
    size_t ShapeHash() const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
