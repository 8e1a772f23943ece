/*
 * Gives the damageable objects of a level pooled health bars and shows pooled numbers for their
 * hits. The bars list ties object, bar and subscriptions together: level start fills it, damage
 * and healing events update the bar through Fraction, and Release takes an entry out after a
 * death, a disappearance or the loss of the bar. Awake has to run before a level is initialised,
 * because it subscribes to that event. Level disposal empties the list.
 */
#include "game/ui/hud/UIHpSystem.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/ui/hud/UIDamageNumberEffect.h"
#include "game/ui/hud/WorldUIBar.h"
#include "game/world/damage/DamagableObject.h"

namespace {

// The engine has no editor "static" mark, so every bar follows its object.
constexpr bool kFollowEveryObject = true;

}  // namespace

float UIHpSystem::Fraction(const DamagableObject& object) {
    // A maximum of 0 would divide by zero: such an object shows as whole.
    if (object.MaxHealth() <= 0) return 1.0f;
    // Whole numbers divided without the casts would lose the fraction: 30 of 100 gives 0.3 here.
    return static_cast<float>(object.Health()) / static_cast<float>(object.MaxHealth());
}

void UIHpSystem::Awake() {
    if (GameController* game = gameController.get()) {
        game->LevelInitialized.Subscribe(this, &UIHpSystem::HandleLevelInitialized);
        game->LevelDisposed.Subscribe(this, &UIHpSystem::HandleLevelDisposed);
    }
    // Both templates are asked for up front, ahead of the first Pool call in the handlers.
    if (resource) resource->Load<WorldUIBar>();
    if (damageNumResource) damageNumResource->Load<UIDamageNumberEffect>();
}

WorldUIBar* UIHpSystem::BarOf(const DamagableObject* object) const {
    for (const Entry& e : bars)
        if (e.key == object) return e.bar.get();
    return nullptr;
}

// The returned pointer is good only until bars grows or shrinks, since the entries live in a
// vector.
UIHpSystem::Entry* UIHpSystem::Find(const DamagableObject* object) {
    for (Entry& e : bars)
        if (e.key == object) return &e;
    return nullptr;
}

void UIHpSystem::HandleLevelInitialized(BaseGameLevel* level) {
    if (!level || !resource) return;
    for (DamagableObject* object : level->GetComponentsInChildren<DamagableObject>()) {
        // An object that already has a bar is skipped, so a repeated event doubles neither the bar
        // nor the subscriptions.
        if (Find(object)) continue;
        auto* bar = PoolManager::Pool<WorldUIBar>(resource.get());
        if (!bar) return;
        Entry& e = bars.emplace_back();
        // The key is compared as a bare address and still finds the entry once object has become
        // null, so it must not be dereferenced.
        e.key = object;
        e.object = object;
        e.bar = bar;
        // The subscription is kept in the entry so that Reset can end it when the bar leaves.
        e.damaged = object->Damaged.Track(object->Damaged.Subscribe(this, &UIHpSystem::HandleDamaged));
        e.healed = object->Healed.Track(object->Healed.Subscribe(this, &UIHpSystem::HandleHealed));
        bar->SetColor(object->DamageTypeFilter() == DamageType::Mobs ? mobsColor : obstaclesColor);
        bar->SetAnchorPosition(object->gameObject(), kFollowEveryObject);
        bar->SetValue(Fraction(*object));
    }
}

void UIHpSystem::HandleLevelDisposed(BaseGameLevel* /*level*/) {
    for (Entry& e : bars) {
        e.damaged.Reset();
        e.healed.Reset();
        if (WorldUIBar* bar = e.bar.get()) bar->PushToPool();
    }
    bars.clear();
}

void UIHpSystem::HandleDamaged(DamagableObject* object, DamageData damage) {
    Entry* e = Find(object);
    if (!e) return;
    WorldUIBar* bar = e->bar.get();
    // A hit below 1 shows no number but still refreshes the bar.
    if (damage.Damage() >= 1 && damageNumResource) {
        auto* number =
            PoolManager::Pool<UIDamageNumberEffect>(damageNumResource.get(), damageNumsRoot.get(), false);
        if (number) {
            number->transform()->SetAsLastSibling();
            // A player's hit puts the number at the hit point. Other damage puts it at the bar, or
            // at the hit point when there is no bar.
            const engine::Vector3 at =
                damage.fromPlayer || !bar ? damage.position : bar->transform()->position();
            const bool critical = damage.powerType == DamagePowerType::Critical;
            number->Init(damage.Damage(), at, critical ? criticalDamageNumScale : 1.0f,
                         critical ? criticalDamageColor : damageColor);
        }
    }
    if (bar) bar->SetValue(Fraction(*object));
    // This comes last because Release erases the entry, after which e must not be used.
    if (!object->IsAlive()) Release(object, true);
}

void UIHpSystem::HandleHealed(DamagableObject* object, int /*amount*/) {
    Entry* e = Find(object);
    if (!e) return;
    if (WorldUIBar* bar = e->bar.get()) bar->SetValue(Fraction(*object));
    if (!object->IsAlive()) Release(object, true);
}

void UIHpSystem::Release(const DamagableObject* object, bool afterAnimation) {
    auto it = std::find_if(bars.begin(), bars.end(), [object](const Entry& e) { return e.key == object; });
    if (it == bars.end()) return;
    it->damaged.Reset();
    it->healed.Reset();
    if (WorldUIBar* bar = it->bar.get()) {
        if (afterAnimation)
            bar->PushToPoolAfterAnimation();
        else
            bar->PushToPool();
    }
    bars.erase(it);
}

// Walks from the back because Release erases entry i, and the entries that then shift down have
// already been checked.
void UIHpSystem::LateUpdate() {
    // An object destroyed or put back in its pool takes its bar with it.
    for (size_t i = bars.size(); i-- > 0;) {
        const DamagableObject* object = bars[i].object.get();
        const bool gone = !object || !object->gameObject()->activeInHierarchy();
        // A bar without an anchor is released too, even when its object is still active.
        const bool barGone = !bars[i].bar || !bars[i].bar->HasAnchor();
        if (gone || barGone) Release(bars[i].key, false);
    }
}

void UIHpSystem::Reflect(engine::TypeBuilder<UIHpSystem>& t) {
    t.Base<engine::Behaviour>()
        .Field("resource", &UIHpSystem::resource)
        .Field("damageNumResource", &UIHpSystem::damageNumResource)
        .Field("mobsColor", &UIHpSystem::mobsColor)
        .Field("obstaclesColor", &UIHpSystem::obstaclesColor)
        .Field("damageColor", &UIHpSystem::damageColor)
        .Field("criticalDamageColor", &UIHpSystem::criticalDamageColor)
        .Field("damageNumsRoot", &UIHpSystem::damageNumsRoot)
        .Field("criticalDamageNumScale", &UIHpSystem::criticalDamageNumScale)
        .Inject("gameController", &UIHpSystem::gameController);
}

REFLECT_TYPE(UIHpSystem);
