// The knife controller: swipes become throws with the curve's force times the knife's mass,
// the current knife's events reach the controller's listeners unchanged and in order, and
// critical hits and dodges show their particles first.
#include "game/knife/KnifeController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/core/PoolableParticles.h"
#include "game/knife/Knife.h"
#include "game/world/damage/DamagableObject.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

// A swipe source the test drives directly.
class FakeSwipeSource : public BaseInputSystem {
public:
    // Passes the swipe to the inherited handler, so a test gives only the start and end points and
    // needs no real touch.
    void End(engine::Vector2 start, engine::Vector2 end) { OnInputEnd(start, end); }
    static void Reflect(engine::TypeBuilder<FakeSwipeSource>& t) { t.Base<BaseInputSystem>(); }
};

namespace {

using engine::Vector2;
using engine::Vector3;
using Events = std::vector<std::string>;
using namespace knife_test;

// The normal of the floor's top, used for placing knives and for contacts.
const Vector3 kUp{0, 1, 0};

// The tests drive the controller from both sides: swipes come in through the fake source, and
// knife events come from a real contact or are raised directly on the knife. What the controller's
// own listeners hear is then compared.
class KnifeControllerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* services = engine::GameObject::Create("Services");
        // The object stays inactive until the source is registered under its base type, so the
        // controller finds it in place when it wakes.
        services->SetActive(false);
        source = services->AddComponent<FakeSwipeSource>();
        controller = services->AddComponent<KnifeController>();
        DIContainerTestAccess::RegisterAs<BaseInputSystem>(source);
        services->SetActive(true);
        curve = std::make_unique<AnimationCurveScriptableObject>();
        curve->Value = engine::AnimationCurve::Linear(0, 0, 10, 40);  // 4 per unit
        // The controller gets a plain pointer, and the fixture keeps the curve alive for the whole
        // test.
        controller->forceCurve = curve.get();
        floor = MakeSurface("Floor", {0, -0.5f, 0}, {20, 1, 1}, materials.Make({}));
    }

    // PlaceTo leaves the knife stuck in the floor, the state a throw starts from. It happens
    // before SetKnife, so this placing does not reach the controller's listeners.
    Knife* StuckKnife(float mass = 1.0f) {
        Knife* knife = MakeKnife({.mass = mass, .angularSpeed = 100.0f, .minForce = 1.0f}, {0, 1, 0});
        knife->PlaceTo(PointOn(floor->transform(), {0, 1, 0}, kUp));
        return knife;
    }

    FakeSwipeSource* source = nullptr;
    KnifeController* controller = nullptr;
    std::unique_ptr<AnimationCurveScriptableObject> curve;
    Materials materials;
    engine::GameObject* floor = nullptr;
};

TEST_F(KnifeControllerTest, ASwipeThrowsWithTheCurvesForceTimesTheMass) {
    Knife* knife = StuckKnife(2.5f);
    controller->SetKnife(knife);
    std::vector<Vector2> forces, swipes;
    controller->KnifeThrowed.Subscribe([&](Knife* k, Vector2 force, float spin) {
        EXPECT_EQ(k, knife);
        EXPECT_FLOAT_EQ(spin, 100.0f) << "thrown to the left";
        forces.push_back(force);
    });
    controller->InputReceived.Subscribe([&](Vector2 swipe) { swipes.push_back(swipe); });
    // The swipe is (-3, 4) with length 5. The curve gives 4 * 5 = 20, the mass makes it 50, and
    // along (-0.6, 0.8) the force is (-30, 40).
    source->End({1, 1}, {-2, 5});  // length 5, direction (-0.6, 0.8)

    ASSERT_EQ(forces.size(), 1u);
    EXPECT_NEAR(forces[0].x, 4.0f * 5.0f * 2.5f * -0.6f, 1e-3f);
    EXPECT_NEAR(forces[0].y, 4.0f * 5.0f * 2.5f * 0.8f, 1e-3f);
    // Listeners get the raw swipe, end minus start, and not the direction or the scaled force.
    EXPECT_EQ(swipes, (std::vector<Vector2>{{-3, 4}}));
}

TEST_F(KnifeControllerTest, AZeroSwipeOrNoKnifeThrowsNothingButIsStillReported) {
    std::vector<Vector2> swipes;
    int throws = 0;
    controller->InputReceived.Subscribe([&](Vector2 swipe) { swipes.push_back(swipe); });
    controller->KnifeThrowed.Subscribe([&](Knife*, Vector2, float) { ++throws; });
    // There is a swipe but nothing to throw: (2, 0) is reported and no throw follows.
    source->End({1, 1}, {3, 1});  // no knife yet
    controller->SetKnife(StuckKnife());
    // Now there is a knife, but a swipe of length 0 has no direction to throw in. It is reported
    // as (0, 0) and the knife stays stuck.
    source->End({2, 2}, {2, 2});
    EXPECT_EQ(throws, 0);
    EXPECT_EQ(swipes, (std::vector<Vector2>{{2, 0}, {0, 0}}));
    EXPECT_TRUE(controller->GetKnife()->IsStucked());
}

TEST_F(KnifeControllerTest, ChangingTheKnifeMovesTheSubscriptions) {
    Knife* first = StuckKnife();
    Knife* second = StuckKnife();
    std::vector<Knife*> changes;
    int placed = 0;
    controller->KnifeChanged.Subscribe([&](Knife* k) { changes.push_back(k); });
    controller->KnifePlaced.Subscribe([&](TransformPointDataPtr) { ++placed; });
    controller->SetKnife(first);
    // If the second call added its subscriptions without dropping the first ones, the single
    // placing below would be counted twice.
    controller->SetKnife(first);  // the same knife twice: still one subscription
    first->PlaceTo(PointOn(floor->transform(), {1, 1, 0}, kUp));
    EXPECT_EQ(placed, 1);
    controller->SetKnife(second);
    first->PlaceTo(PointOn(floor->transform(), {1, 1, 0}, kUp));
    EXPECT_EQ(placed, 1) << "the old knife no longer reaches the listeners";
    // Null is a valid argument: it takes the current knife off and leaves the controller with
    // none.
    controller->SetKnife(nullptr);
    second->PlaceTo(PointOn(floor->transform(), {1, 1, 0}, kUp));
    EXPECT_EQ(placed, 1);
    // KnifeChanged is raised on each SetKnife call, also for the same knife again and for null, so
    // a listener cannot take it as proof of a different knife.
    EXPECT_EQ(changes, (std::vector<Knife*>{first, first, second, nullptr}));
    EXPECT_EQ(controller->GetKnife(), nullptr);
}

TEST_F(KnifeControllerTest, PlaceKnifePlacesTheCurrentKnifeOnly) {
    // Calling this without a knife must do nothing, so callers need not check first.
    controller->PlaceKnife(PointOn(floor->transform(), {1, 1, 0}, kUp));  // nothing to place
    Knife* knife = MakeKnife();
    controller->SetKnife(knife);
    controller->PlaceKnife(PointOn(floor->transform(), {1, 1, 0}, kUp));
    EXPECT_TRUE(knife->IsStucked());
    // The knife was never placed before, so being stuck with the floor as parent can only come
    // from the controller's call.
    EXPECT_EQ(knife->transform()->parent(), floor->transform());
}

TEST_F(KnifeControllerTest, ContactEventsReachTheListenersInTheKnifesOrder) {
    Knife* knife = MakeKnife({.stuckDepth = 0.05f});
    auto data = std::make_unique<KnifeData>();
    KnifeLevelData level;
    level.damage = 10;
    data->levelData.push_back(level);
    // The level's 10 damage comes from this data, so it is set before the contact.
    knife->Init(data.get());
    controller->SetKnife(knife);
    auto* target = MakeSurface("Target", {0, -1, 0}, {4, 1, 1}, materials.Make({}));
    // Inactive while the health is set, so the damage model wakes with 50.
    target->SetActive(false);
    target->AddComponent<DamagableObject>()->SetMaxHealth(50);
    target->SetActive(true);

    Events heard;
    controller->KnifePlaced.Subscribe([&](TransformPointDataPtr) { heard.push_back("KnifePlaced"); });
    controller->OtherObjectDamaged.Subscribe([&](const CollisionInfo&, DamageData d) {
        heard.push_back("OtherObjectDamaged " + std::to_string(d.Damage()));
    });
    controller->KnifeReactedToCollision.Subscribe(
        [&](const CollisionInfo&) { heard.push_back("KnifeReactedToCollision"); });
    controller->KnifeCollided.Subscribe([&](const CollisionInfo&) { heard.push_back("KnifeCollided"); });
    controller->Damaged.Subscribe([&](int d, bool) { heard.push_back("Damaged " + std::to_string(d)); });
    controller->Dodged.Subscribe([&] { heard.push_back("Dodged"); });

    auto contact = SyntheticContact::Tip(knife, target, kUp, 6.0f);
    knife->OnCollisionEnter(contact.collision);
    // This damage comes from outside the contact and is not dodgable. It must arrive as Damaged,
    // with its amount unchanged.
    knife->ApplyDamage(3, false);
    // The comparison covers the whole list, so it also shows that Dodged was not raised and that
    // no event arrived twice.
    EXPECT_EQ(heard, (Events{"KnifePlaced", "OtherObjectDamaged 10", "KnifeReactedToCollision",
                             "KnifeCollided", "Damaged 3"}));
}

TEST_F(KnifeControllerTest, ACriticalHitShowsItsParticlesFirstFacingTheContactNormal) {
    auto* effectTemplate = engine::GameObject::Create("CritEffect");
    // The search used below leaves out inactive objects, so the template is not counted and each
    // effect found is a shown copy.
    effectTemplate->SetActive(false);
    auto* effect = effectTemplate->AddComponent<PoolableParticles>();
    controller->critEffect = effect;
    Knife* knife = MakeKnife();
    controller->SetKnife(knife);

    std::vector<size_t> shownWhenHeard;
    controller->OtherObjectDamaged.Subscribe([&](const CollisionInfo&, DamageData) {
        // Counting inside the listener is what proves the order: a count made after the event
        // could not tell whether the particles came before or after the listeners.
        shownWhenHeard.push_back(engine::FindObjectsOfType<PoolableParticles>().size());
    });
    CollisionInfo info;
    info.contact.point = {1, 2, 0};
    // A slanted normal, 45 degrees between right and up, so an effect left in its default
    // direction would not pass.
    info.contact.normal = Vector3(1, 1, 0).normalized();
    // The events are raised on the knife itself, so no contact is needed. The normal hit comes
    // first and must show nothing, which gives the counts 0 and then 1.
    knife->OtherObjectDamaged.Raise(info, DamageData(5, DamagePowerType::Normal, true));
    knife->OtherObjectDamaged.Raise(info, DamageData(8, DamagePowerType::Critical, true));
    EXPECT_EQ(shownWhenHeard, (std::vector<size_t>{0, 1}));
    auto shown = engine::FindObjectsOfType<PoolableParticles>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0]->transform()->position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(shown[0]->transform()->forward(), info.contact.normal), 0.0f, 1e-2f);
}

TEST_F(KnifeControllerTest, ADodgeShowsItsParticlesFirst) {
    auto* effectTemplate = engine::GameObject::Create("DodgeEffect");
    effectTemplate->SetActive(false);
    controller->dodgeEffect = effectTemplate->AddComponent<PoolableParticles>();
    Knife* knife = MakeKnife();
    controller->SetKnife(knife);
    size_t shown = 0;
    // Starting at 0 and counting inside the listener, this gives 1 only if Dodged reached the
    // listener with the particles already shown.
    controller->Dodged.Subscribe([&] { shown = engine::FindObjectsOfType<PoolableParticles>().size(); });
    knife->Dodged.Raise();
    EXPECT_EQ(shown, 1u);
}

}  // namespace
