#pragma once
// CameraConfiner2D: keeps what its virtual camera sees on the play plane (z = 0) inside a
// 2D shape, by a position correction after the body stage. It confines the view's edges
// (a view larger than the shape along an axis is centred on it), or only the view's centre
// when confineScreenEdges is off. The shape's geometry is taken once from the collider;
// InvalidateCache takes it again after the collider changed.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/services/CameraExtension.h"

namespace engine {

class CameraConfiner2D : public CameraExtension {
public:
    Collider2D* boundingShape() const { return boundingShape_.get(); }
    // None turns confinement off.
    void SetBoundingShape(Collider2D* shape);
    bool confineScreenEdges() const { return confineScreenEdges_; }
    void SetConfineScreenEdges(bool value) { confineScreenEdges_ = value; }
    void InvalidateCache() { cached_ = false; }
    // The correction added in the last run (x, y).
    Vector2 lastCorrection() const { return lastCorrection_; }

    // Where a view of `size` centred at `center` goes to lie inside `shape`, axis by axis.
    static Vector2 ConfineView(const Shape2D& shape, Vector2 center, Vector2 size);

    void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                   float deltaTime) override;

    static void Reflect(TypeBuilder<CameraConfiner2D>& t);

private:
    const Shape2D* Shape();

    Ref<Collider2D> boundingShape_;
    bool confineScreenEdges_ = true;
    Shape2D shape_;
    uint64_t shapeSource_ = 0;
    bool cached_ = false;
    Vector2 lastCorrection_;
};

}  // namespace engine
