/*
 * Chooses the recorded swipe that should carry the knife closest to a mob. Update refreshes the
 * list of mobs at intervals, and each request picks the nearest living one from it. The wanted
 * move to that mob is then compared with the recorded moves of the given position.
 */
#include "game/knife/BotAttackBrain.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/world/mobs/BaseMob.h"

using engine::Vector2;
using engine::Vector3;

void BotAttackBrain::Update() {
    if (engine::Time::time - updateTargetTime >= UPDATE_TARGET_DELTA) UpdateTargets();
}

void BotAttackBrain::UpdateTargets() {
    // Both lists keep their storage, so a scan allocates only when the scene has more mobs.
    found.clear();
    engine::World::Get().ForEachObject([this](engine::GameObject* go) { go->GetComponents(found); }, false);
    targets.assign(found.begin(), found.end());
    updateTargetTime = engine::Time::time;
}

BaseMob* BotAttackBrain::NearestTarget() const {
    const Vector3 own = transform()->position();
    BaseMob* nearest = nullptr;
    float best = 0.0f;
    for (const auto& ref : targets) {
        BaseMob* mob = ref.get();
        // The list can be several seconds old, so each mob is checked again for having been
        // destroyed, switched off or killed.
        if (!mob || !mob->gameObject()->activeInHierarchy() || !mob->IsAlive()) continue;
        const Vector3 p = mob->transform()->position();
        const float d = Vector2(p.x - own.x, p.y - own.y).sqrMagnitude();
        // Strictly nearer only, which lets the earlier mob win a tie; squared distances order the
        // same as real ones.
        if (!nearest || d < best) {
            nearest = mob;
            best = d;
        }
    }
    return nearest;
}

Vector2 BotAttackBrain::GetPositionInput(const KnifePositionTrainData& positionData, float /*angle*/) {
    const BaseMob* target = NearestTarget();
    if (!target) return Vector2::zero();
    const Vector3 p = target->transform()->position();
    // Taken relative to the recorded position, as resultMove is relative to where its throw began,
    // so the two can be compared.
    const Vector2 wanted = Vector2(p.x, p.y) - positionData.position;
    // A position without angle records keeps the default swipe.
    Vector2 result = DEFAULT_INPUT;
    const auto& records = positionData.angleInputData;
    bool chosen = false;
    float best = 0.0f;
    ScanFromRandom(records.size(), [&](size_t i) {
        const float d = (records[i].resultMove - wanted).sqrMagnitude();
        if (chosen && d >= best) return false;
        chosen = true;
        best = d;
        result = records[i].input;
        // For a wanted move of (2, 1), a record of (3, 1) is off by 1 and the search goes on; one
        // of (2.2, 1) is off by 0.04, within the default 0.25, and ends it.
        return best <= allowedMoveDeltaSqrError;
    });
    return result;
}

void BotAttackBrain::Reflect(engine::TypeBuilder<BotAttackBrain>& t) {
    t.Base<BotBrainBase>().Field("allowedMoveDeltaSqrError", &BotAttackBrain::allowedMoveDeltaSqrError);
}

REFLECT_TYPE(BotAttackBrain);
