/*
 * Walks a moving body back and forth along the way points of a path. Init orders the first move,
 * and UpdateAI orders the next one each time the body reports its move completed. A point's world
 * position is read when its move is ordered, so a path that shifts during a move counts only from
 * the next order.
 */
#include "game/world/mobs/ai/MobPathMoverAIModule.h"

#include "engine/core/Log.h"
#include "game/world/geometry/WayPointPath.h"
#include "game/world/mobs/body/MovingMob.h"

void MobPathMoverAIModule::Init(BaseMob* mob) {
    MobMoveAIModuleBase::Init(mob);
    if (!movingMob) return;
    if (!path) {
        engine::Log::Warning(NO_PATH_WARNING);
        SetEnabled(false);
        return;
    }
    if (path->LocalPoints().size() < 2) {
        // One point would turn the walk round at both ends and step below index 0.
        engine::Log::Warning(SHORT_PATH_WARNING);
        SetEnabled(false);
        return;
    }
    indexIncrimenter = 1;
    MoveToCurrentPoint();
}

void MobPathMoverAIModule::UpdateAI() {
    if (movingMob && movingMob->IsMoveCompleted()) MoveToNextPoint();
}

void MobPathMoverAIModule::MoveToNextPoint() {
    if (!path || !movingMob) return;
    const int count = static_cast<int>(path->LocalPoints().size());
    if (count < 2) return;
    // Turns before stepping, so the index stays in range: three points give 0, 1, 2, 1, 0, 1.
    if ((indexIncrimenter > 0 && currentPointIndex + 1 >= count) ||
        (indexIncrimenter < 0 && currentPointIndex <= 0))
        indexIncrimenter = -indexIncrimenter;
    currentPointIndex += indexIncrimenter;
    MoveToCurrentPoint();
}

// Does not wait for the current move: heading for point 2 with step 1, the mob turns to point 1.
// At index 0 with step 1 the reversed step is flipped back, and it goes to point 1.
void MobPathMoverAIModule::ChangeDirection() {
    indexIncrimenter = -indexIncrimenter;
    MoveToNextPoint();
}

void MobPathMoverAIModule::MoveToCurrentPoint() {
    const engine::Vector2 point = path->GetWorldPoint(currentPointIndex);
    movingMob->MoveTo({point.x, point.y, 0.0f});
}

void MobPathMoverAIModule::Reflect(engine::TypeBuilder<MobPathMoverAIModule>& t) {
    t.Base<MobMoveAIModuleBase>().Field("path", &MobPathMoverAIModule::path);
}

REFLECT_TYPE(MobPathMoverAIModule);
