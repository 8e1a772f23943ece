#pragma once
// CompositeCollider2D: the union of the polygon and box colliders on its object and its
// children (each placed by its own transform), plus any paths of its own (in its local
// plane). Seams between the merged shapes are no longer edges.
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CompositeCollider2D : public Collider2D {
public:
    // Extra outlines in this object's local plane, merged in as well.
    const std::vector<std::vector<Vector2>>& paths() const { return paths_; }
    void SetPaths(std::vector<std::vector<Vector2>> paths) { paths_ = std::move(paths); }
    // The colliders merged right now.
    std::vector<Collider2D*> sources() const;

    static void Reflect(TypeBuilder<CompositeCollider2D>& t);

protected:
    Shape2D LocalShape() const override;
    size_t ShapeHash() const override;
    size_t WorldShapeKey() const override;
    Shape2D BuildWorldShape() const override;

private:
    // The merged colliders, gathered into a list kept between calls: point tests run every
    // frame and must not allocate.
    const std::vector<Collider2D*>& GatherSources() const;

    std::vector<std::vector<Vector2>> paths_;
    mutable std::vector<Collider2D*> sources_;
};

}  // namespace engine
