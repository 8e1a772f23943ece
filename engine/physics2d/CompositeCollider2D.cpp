/*
 * Merges the world shapes of other colliders with its own paths, in world space. Its key folds in
 * the keys of the current sources, so moving, editing, disabling or removing one changes the key,
 * and the base class rebuilds on the next query.
 */
#include "engine/physics2d/CompositeCollider2D.h"

#include "engine/runtime/GameObject.h"

namespace engine {

REFLECT_TYPE(CompositeCollider2D);

void CompositeCollider2D::Reflect(TypeBuilder<CompositeCollider2D>& t) {
    t.Base<Collider2D>().Field("paths", &CompositeCollider2D::paths_);
}

std::vector<Collider2D*> CompositeCollider2D::sources() const { return GatherSources(); }

// The returned list is overwritten by the next call, so it is for use on the spot; sources() gives
// out a copy.
const std::vector<Collider2D*>& CompositeCollider2D::GatherSources() const {
    sources_.clear();
    gameObject()->GetComponentsInChildren(sources_);
    // Leaving composites out also drops this collider itself, which would otherwise recurse
    // without end through WorldShapeKey().
    std::erase_if(sources_,
                  [](const Collider2D* c) { return !c->enabled() || dynamic_cast<const CompositeCollider2D*>(c); });
    return sources_;
}

Shape2D CompositeCollider2D::LocalShape() const {
    std::vector<std::vector<Vector2>> moved = paths_;
    for (auto& path : moved)
        for (Vector2& p : path) p += offset();
    // Each path of a composite adds area; overlapping ones merge.
    Shape2D shape;
    for (const auto& path : moved) shape.UnionWith(Shape2D::Polygon(path));
    return shape;
}

size_t CompositeCollider2D::ShapeHash() const {
    size_t h = 13;
    for (const auto& path : paths_)
        for (Vector2 p : path) h = HashCombine2D(HashCombine2D(h, p.x), p.y);
    return h;
}

size_t CompositeCollider2D::WorldShapeKey() const {
    size_t key = Collider2D::WorldShapeKey();
    for (const Collider2D* c : GatherSources()) key = HashCombine2D(key, c->WorldShapeKey());
    return key;
}

Shape2D CompositeCollider2D::BuildWorldShape() const {
    Shape2D shape = Collider2D::BuildWorldShape();
    for (const Collider2D* c : GatherSources()) shape.UnionWith(c->worldShape());
    return shape;
}

}  // namespace engine
