/*
 * Turns each knife placement into a progress value and raises it through ProgressChanged. Awake
 * measures the path once and subscribes; HandleKnifePlace then picks a fixed value for the two
 * platforms, ignores targets, and otherwise asks ProgressAt for the nearest point on the path.
 */
#include "game/flow/modes/PathProgressModeComponent.h"

#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"
#include "game/world/damage/DamagableCollisionObject.h"
#include "game/world/damage/DestructableObject.h"

void PathProgressModeComponent::Awake() {
    totalLength = GetLength();
    if (knifeController)
        knifeController->KnifePlaced.Subscribe(this, &PathProgressModeComponent::HandleKnifePlace);
}

void PathProgressModeComponent::HandleKnifePlace(TransformPointDataPtr point) {
    if (!point) return;
    const engine::Transform* on = point->Transform();
    float progress = 0.0f;
    // The platforms are tested before IsOnTarget, so a platform that also carries a damage
    // component still reports its end of the path.
    if (on && on == startPlatform.get()) {
        progress = 0.0f;
    } else if (on && on == finishPlatform.get()) {
        progress = 1.0f;
    } else if (on && IsOnTarget(*on)) {
        return;
    } else {
        progress = ProgressAt(point->WorldPos());
    }
    ProgressChanged.Raise(progress);
}

bool PathProgressModeComponent::IsOnTarget(const engine::Transform& transform) {
    const engine::GameObject* object = transform.gameObject();
    if (object->GetComponent<DamagableCollisionObject>()) return true;
    const auto* destructable = object->GetComponent<DestructableObject>();
    // A destructible that is still alive counts as ordinary ground and does report progress.
    return destructable && !destructable->IsAlive();
}

float PathProgressModeComponent::ProgressAt(engine::Vector3 worldPoint) const {
    if (totalLength <= 0.0f) return 0.0f;  // a path of one point has no length to divide by
    // The way points are local to this object, so the knife's point is taken there too.
    const engine::Vector3 local = transform()->InverseTransformPoint(worldPoint);
    // Length travelled up to the nearest path point over the whole length: 3 units along a path of
    // 12 gives 0.25.
    return GetNearestPathPoint({local.x, local.y}).commulativeLength / totalLength;
}

void PathProgressModeComponent::Reflect(engine::TypeBuilder<PathProgressModeComponent>& t) {
    t.Base<WayPointPath>()
        .Field("startPlatform", &PathProgressModeComponent::startPlatform)
        .Field("finishPlatform", &PathProgressModeComponent::finishPlatform)
        .Inject("knifeController", &PathProgressModeComponent::knifeController);
}

REFLECT_TYPE(PathProgressModeComponent);
