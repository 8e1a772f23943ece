/*
 * Keeps a pooled arrow over each mission target from the level's start until the target or the
 * level ends. Awake subscribes to the controller's level events; the initialized event fills the
 * entry list, and a target's death, the late-frame check or the level's disposal empties it. An
 * arrow can also return itself to the pool, so an entry being dropped pushes its arrow only while
 * that arrow still has an anchor.
 */
#include "game/ui/hud/UITargetsPointersSystem.h"

#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/flow/modes/DestroyTargetsModeMission.h"
#include "game/ui/hud/WorldUIArrow.h"
#include "game/world/damage/DamagableObject.h"

namespace {

// The engine has no editor "static" mark, so every marker follows its target.
constexpr bool kFollowEveryTarget = true;

}  // namespace

void UITargetsPointersSystem::Awake() {
    if (GameController* game = gameController.get()) {
        game->LevelInitialized.Subscribe(this, &UITargetsPointersSystem::HandleLevelInitialized);
        game->LevelDisposed.Subscribe(this, &UITargetsPointersSystem::HandleLevelDisposed);
    }
    if (resource) resource->Load<WorldUIArrow>();
}

WorldUIArrow* UITargetsPointersSystem::PointerOf(const DamagableObject* target) const {
    for (const Entry& e : pointers)
        if (e.key == target) return e.arrow.get();
    return nullptr;
}

void UITargetsPointersSystem::HandleLevelInitialized(BaseGameLevel* level) {
    const auto* mission = level ? level->GetComponent<DestroyTargetsModeMission>() : nullptr;
    if (!mission || !resource) return;
    for (const auto& ref : mission->Targets()) {
        DamagableObject* target = ref.get();
        // A target listed twice, or one that already has an entry, gets no second arrow.
        if (!target || PointerOf(target)) continue;
        auto* arrow = PoolManager::Pool<WorldUIArrow>(resource.get());
        if (!arrow) return;
        Entry& e = pointers.emplace_back();
        // The key is only compared, never dereferenced, so an entry can still be found by address
        // when its target reference no longer resolves.
        e.key = target;
        e.target = target;
        e.arrow = arrow;
        // The subscription is kept in the entry so that dropping one target ends just its own.
        e.died = target->Died.Track(target->Died.Subscribe(this, &UITargetsPointersSystem::HandleTargetDied));
        arrow->SetAnchorPosition(target->gameObject(), kFollowEveryTarget);
    }
}

void UITargetsPointersSystem::HandleTargetDied(DamagableObject* target) {
    for (size_t i = 0; i < pointers.size(); ++i) {
        if (pointers[i].key != target) continue;
        Release(i);
        return;
    }
}

// Erasing moves later entries down by one: with three entries, releasing index 1 puts the old
// index 2 there. Indexes past it and references into the list are stale afterwards, so callers
// stop or walk backwards.
void UITargetsPointersSystem::Release(size_t index) {
    Entry& e = pointers[index];
    e.died.Reset();
    if (WorldUIArrow* arrow = e.arrow.get(); arrow && arrow->HasAnchor()) arrow->PushToPool();
    pointers.erase(pointers.begin() + static_cast<std::ptrdiff_t>(index));
}

void UITargetsPointersSystem::HandleLevelDisposed(BaseGameLevel* /*level*/) {
    for (Entry& e : pointers) {
        e.died.Reset();
        if (WorldUIArrow* arrow = e.arrow.get(); arrow && arrow->HasAnchor()) arrow->PushToPool();
    }
    pointers.clear();
}

// Walking from the end keeps the loop correct while Release erases, since only entries already
// checked move.
void UITargetsPointersSystem::LateUpdate() {
    // A target destroyed or put back in its pool takes its marker with it.
    for (size_t i = pointers.size(); i-- > 0;) {
        const DamagableObject* target = pointers[i].target.get();
        const WorldUIArrow* arrow = pointers[i].arrow.get();
        if (!target || !target->gameObject()->activeInHierarchy() || !arrow || !arrow->HasAnchor())
            Release(i);
    }
}

void UITargetsPointersSystem::Reflect(engine::TypeBuilder<UITargetsPointersSystem>& t) {
    t.Base<engine::Behaviour>()
        .Field("resource", &UITargetsPointersSystem::resource)
        .Inject("gameController", &UITargetsPointersSystem::gameController);
}

REFLECT_TYPE(UITargetsPointersSystem);
