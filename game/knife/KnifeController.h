#pragma once
// Owns the current knife and re-raises its events, so listeners need not follow knife
// changes. Turns the end of each swipe of the input source into a throw: the swipe length
// picks a force from a curve, the knife's mass scales it and the swipe direction aims it.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SubscriptionList.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/core/PoolableParticles.h"
#include "game/knife/BaseInputSystem.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/objects/CollisionInfo.h"
#include "game/world/objects/DamageData.h"

class Knife;
class KnifeTrigger;

class KnifeController : public engine::Behaviour {
public:
    // Per-axis factor on the swipe direction.
    static inline const engine::Vector2 THROW_CORRECTION{1.0f, 1.0f};

    engine::Ref<BaseInputSystem> input;  // injected

    engine::Event<const CollisionInfo&> KnifeReactedToCollision;  // a stick or a failed bounce
    engine::Event<const CollisionInfo&> KnifeCollided;            // every handled contact
    engine::Event<Knife*> KnifeChanged;                           // may be none
    engine::Event<int, bool> Damaged;                             // damage, dodgable
    engine::Event<> Dodged;
    engine::Event<TransformPointDataPtr> KnifePlaced;
    engine::Event<KnifeTrigger*> TriggerEntered;
    engine::Event<KnifeTrigger*> TriggerExited;
    engine::Event<const CollisionInfo&, DamageData> OtherObjectDamaged;
    engine::Event<Knife*, engine::Vector2, float> KnifeThrowed;  // knife, force, signed spin
    engine::Event<engine::Vector2> InputReceived;                // end - start of every swipe, in world units

    engine::Ref<AnimationCurveScriptableObject> forceCurve;  // force per world unit of swipe length
    engine::Ref<PoolableParticles> critEffect;
    engine::Ref<PoolableParticles> dodgeEffect;

    Knife* GetKnife() const { return knife.get(); }
    // Makes a knife (or none) current.
    void SetKnife(Knife* knife);
    // The current knife's PlaceTo; nothing without one.
    void PlaceKnife(TransformPointDataPtr transformPointData);

    // Takes swipes from another input source from now on.
    void SetInput(BaseInputSystem* source);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<KnifeController>& t);

private:
    void HandleInputEnd(engine::Vector2 startInput, engine::Vector2 endInput);
    void TrowKnife(engine::Vector2 inputDirection);
    void SubscribeKnife(Knife* knife);

    void HandleKnifeCollisionReaction(const CollisionInfo& info);
    void HandleKnifeThrow(Knife* knife, engine::Vector2 force, float signedSpin, CollisionMaterial* surface);
    void HandleTriggerEnter(KnifeTrigger* trigger);
    void HandleTriggerExit(KnifeTrigger* trigger);
    void HandleKnifePlace(TransformPointDataPtr point);
    void HandleKnifeDamage(int damage, bool dodgable);
    void HandleKnifeDodge();
    void HandleKnifeCollision(const CollisionInfo& info);
    void HandleKnifeDamageOtherObject(const CollisionInfo& info, DamageData damageData);

    engine::Ref<Knife> knife;
    engine::SubscriptionList knifeSubscriptions;  // on the current knife
    engine::SubscriptionList inputSubscription;   // on the current input source
};
