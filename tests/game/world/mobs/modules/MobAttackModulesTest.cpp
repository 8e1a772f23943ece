// The attack and support modules: the ram's charge, smash and back-off, the melee look with
// its cool-down, the healer's reach and heal loop, and the coin collector's swallow and drop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/knife/KnifeDamager.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/mobs/ground/GroundMob.h"
#include "game/world/mobs/modules/MobCoinsCollectorModule.h"
#include "game/world/mobs/modules/MobHealingAIModule.h"
#include "game/world/mobs/modules/MobMeleeAttackAIModule.h"
#include "game/world/mobs/modules/MobRamAIModule.h"
#include "game/world/pickups/GatherableObject.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/game/world/mobs/MobTestScene.h"

namespace {

using engine::Vector3;

// The tests here drive modules by placing the knife and stepping frames. The mobs and modules are
// built by helpers and switched on last, so a module starts with its fields already set.
class MobAttackModulesTest : public mob_test::MobScene {
protected:
    void SetUp() override {
        MobScene::SetUp();
        knife_test::SetKnifeLayers();
        rig = std::make_unique<knife_test::InputRig>();
        // The wall is 1 thick and centred at z 2, so its near face lies at z 1.5. The smash test
        // sticks the knife to that face.
        wall = knife_test::MakeSurface("Wall", {0, 0, 2}, {60, 60, 1}, nullptr, false);
        knife = knife_test::MakeKnife();
        // With the centre of mass at the body's origin, the position given to KnifeAt is the
        // centre of mass too, and the distances in the tests can be read straight from it.
        knife->rigidbody->SetCenterOfMass({0, 0, 0});
        rig->controller->SetKnife(knife);
        // Parked far beyond the ranges set in these tests (4 for the ram, 3 for the melee ray), so
        // nothing reacts until a test brings the knife in.
        KnifeAt({100, 0, 0});
    }
    // The caller still has to add its modules, set their fields and then activate the game object.
    GroundMob* Walker(Vector3 position, int maxHealth = 3) {
        auto* mob = MakeMob<GroundMob>("Mob", position, maxHealth);
        mob->SetRigidbody(mob->gameObject()->GetComponent<engine::RigidBody>());
        mob->speed = 0.0f;  // stays where it is unless a test moves it
        return mob;
    }
    void KnifeAt(Vector3 aim) {
        // A stuck knife is freed before it is moved, so the modules meet a loose knife at the new
        // place.
        if (knife->IsStucked()) knife->Unstuck();
        knife->rigidbody->SetPosition(aim);
    }

    std::unique_ptr<knife_test::InputRig> rig;
    engine::GameObject* wall = nullptr;
    Knife* knife = nullptr;
};

class MobRamTest : public MobAttackModulesTest {
protected:
    // Builds the mob with a damager on a child object, the horn, so the ram has to look below its
    // own object to find it. The child and the fields must be in place before SetActive(true).
    MobRamAIModule* Ram() {
        mob = Walker({0, 0, 0});
        auto* horn = engine::GameObject::Create("Horn", level);
        horn->transform()->SetParent(mob->transform(), false);
        horn->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        damager = horn->AddComponent<KnifeDamager>();
        ram = mob->gameObject()->AddComponent<MobRamAIModule>();
        ram->triggerRadius = 4.0f;
        ram->attackPower = 2;
        ram->attackCoolDown = 2.0f;
        ram->rollBackDistance = 1.5f;
        mob->gameObject()->SetActive(true);
        return ram;
    }
    GroundMob* mob = nullptr;
    MobRamAIModule* ram = nullptr;
    KnifeDamager* damager = nullptr;
};

TEST_F(MobRamTest, ChargesAKnifeInRangeAndGoesHomeWhenItLeaves) {
    Ram();
    // The distance is the root of 10, about 3.16, which is inside the trigger radius of 4.
    KnifeAt({3, 1, 0});
    Frame();
    EXPECT_EQ(ram->State(), MobRamAIModule::AiState::Attack);
    EXPECT_EQ(mob->MovePosition(), Vector3(0, 0, 0));  // the first command comes next frame
    Frame();
    EXPECT_EQ(mob->MovePosition(), Vector3(3, 1, 0));
    KnifeAt({2, 2, 0});  // flying: the charge point stays
    Frame();
    EXPECT_EQ(mob->MovePosition(), Vector3(3, 1, 0));
    // At 9 units the knife is out of the radius of 4. The change to Idle and the command to go
    // home come in the same frame, unlike the start of a charge.
    KnifeAt({9, 0, 0});
    Frame();
    EXPECT_EQ(ram->State(), MobRamAIModule::AiState::Idle);
    EXPECT_EQ(mob->MovePosition(), Vector3(0, 0, 0));
}

TEST_F(MobRamTest, AHitWhileChargingBacksItOffAndItWaitsTheCooldown) {
    Ram();
    KnifeAt({3, 0, 0});
    // The first frame enters Attack and the second sends the mob towards the knife, so the hit
    // lands in the middle of a real charge.
    Frames(2);
    // The event is raised by hand and the reaction is checked before another frame runs, so the
    // ram must answer inside the event itself.
    damager->Damaged.Raise();
    EXPECT_EQ(ram->State(), MobRamAIModule::AiState::Idle);
    // The charge went along +x, so rollBackDistance 1.5 puts the retreat point at x -1.5. The mob
    // has speed 0 and still stands at the origin.
    EXPECT_TRUE((mob->MovePosition() - Vector3(-1.5f, 0, 0)).sqrMagnitude() < 1e-6f);
    Frames(60);  // 1 s of 2
    EXPECT_EQ(ram->State(), MobRamAIModule::AiState::Idle);
    // 125 frames in all are about 2.08 s, just past the cool-down of 2. The knife stayed 3 units
    // away the whole time, so the wait alone held the ram back.
    Frames(65);
    EXPECT_EQ(ram->State(), MobRamAIModule::AiState::Attack);
}

TEST_F(MobRamTest, TheSmashSensorUnsticksAndHurtsTheKnifeWithoutDodgeInAnyState) {
    Ram();
    // No frame runs in this test, so the ram has not begun a charge when the sensor reports. The
    // smash must not depend on the Attack state.
    knife->PlaceTo(knife_test::PointOn(wall->transform(), {1, 0, 1.5f}, Vector3::up()));
    ASSERT_TRUE(knife->IsStucked());
    std::vector<std::pair<int, bool>> hurt;
    knife->Damaged.Subscribe([&](int damage, bool dodgable) { hurt.emplace_back(damage, dodgable); });
    engine::RaycastHit hit;
    // The body is the one field of the hit that is filled in, so the handler has to recognise the
    // knife through it.
    hit.rigidbody = knife->rigidbody.get();
    ram->HandleSmashSensorCast(hit);
    EXPECT_FALSE(knife->IsStucked());
    // The 2 is the ram's attackPower, and false marks the blow as one that cannot be dodged.
    EXPECT_EQ(hurt, (std::vector<std::pair<int, bool>>{{2, false}}));
    hit.rigidbody = mob->Rigidbody();  // not a knife: nothing
    ram->HandleSmashSensorCast(hit);
    EXPECT_EQ(hurt.size(), 1u);
}

TEST_F(MobRamTest, DeathSwitchesItsKnifeDamagersOff) {
    Ram();
    ASSERT_TRUE(damager->enabled());
    // Checked straight after Kill with no frame between, so the damager on the horn must go off
    // during the death itself.
    mob->Kill();
    EXPECT_FALSE(damager->enabled());
}

TEST_F(MobAttackModulesTest, TheMeleeLookFindsTheKnifeAndLooksAgainOnlyAfterTheCooldown) {
    GroundMob* mob = Walker({0, 0, 0});
    auto* melee = mob->gameObject()->AddComponent<MobMeleeAttackAIModule>();
    // The look reaches 3 units along +x from the mob: the knife at x 2 is within it, at x 9 it is
    // not.
    melee->checkRayDir = {3, 0, 0};
    melee->attackCooldown = 5.0f;
    std::vector<std::pair<const char*, double>> story;
    melee->OnAttackStart.AddListener([&] { story.emplace_back("start", engine::Time::time); });
    melee->OnAttackEnd.AddListener([&] { story.emplace_back("end", engine::Time::time); });
    mob->gameObject()->SetActive(true);
    // 360 frames are 6 s, longer than the cool-down of 5. An elapsed cool-down alone must raise
    // neither event.
    Frames(360);  // past the first cool-down with no knife in front
    EXPECT_TRUE(story.empty());
    KnifeAt({2, -0.3f, 0});  // its handle across the ray
    Frames(3);
    ASSERT_EQ(story.size(), 1u);
    const double start = story[0].second;
    // The knife leaves right after the start. If leaving ended the attack, the end event would
    // come in the next frames and the count of 1 below would fail.
    KnifeAt({9, 0, 0});
    Frames(290);  // 4.8 s
    EXPECT_EQ(story.size(), 1u);
    // 320 frames since the start are about 5.33 s, so the end at 5 s has come. With the knife gone
    // no new start follows it, and the story stops at two entries.
    Frames(30);
    ASSERT_EQ(story.size(), 2u);
    EXPECT_STREQ(story[1].first, "end");
    EXPECT_GT(story[1].second - start, 5.0);
    EXPECT_LT(story[1].second - start, 5.1);
}

class MobHealerTest : public MobAttackModulesTest {
protected:
    MobHealingAIModule* Healer(Vector3 targetAt) {
        auto* go = engine::GameObject::Create("Patient", level);
        // Kept inactive until its health is set, so the patient comes to life with a maximum of
        // 10.
        go->SetActive(false);
        go->transform()->SetPosition(targetAt);
        patient = go->AddComponent<DamagableObject>();
        patient->SetMaxHealth(10);
        go->SetActive(true);
        mob = Walker({0, 0, 0});
        healer = mob->gameObject()->AddComponent<MobHealingAIModule>();
        healer->objectToHeal = patient;
        healer->healDistance = 2.0f;
        healer->healValue = 1;
        healer->healCooldown = 1;
        mob->gameObject()->SetActive(true);
        // Records the amount of each heal, so the tests can count heals apart from reading the
        // health.
        patient->Healed.Subscribe([&](DamagableObject*, int amount) { healed.push_back(amount); });
        return healer;
    }
    DamagableObject* patient = nullptr;
    GroundMob* mob = nullptr;
    MobHealingAIModule* healer = nullptr;
    std::vector<int> healed;
};

TEST_F(MobHealerTest, ATargetExactlyInReachIsHealedAtOnceAndEveryCooldown) {
    // The patient stands at exactly healDistance, so the reach includes its own edge.
    Healer({2, 0, 0});
    patient->ApplyDamage(DamageData(5));
    Frame();
    EXPECT_EQ(healer->State(), MobHealingAIModule::AiState::Heal);
    EXPECT_EQ(healed.size(), 1u);
    Frames(125);  // a little over 2 s
    // One heal in the first frame, then one near 1 s and one near 2 s. Health goes from 10 to 5 by
    // the damage and back up to 8.
    EXPECT_EQ(healed.size(), 3u);
    EXPECT_EQ(patient->Health(), 8);
    // Healing, it keeps its reach plus one.
    patient->transform()->SetPosition({2.9f, 0, 0});
    Frame();
    EXPECT_EQ(healer->State(), MobHealingAIModule::AiState::Heal);
    patient->transform()->SetPosition({3.1f, 0, 0});
    Frame();
    EXPECT_EQ(healer->State(), MobHealingAIModule::AiState::MoveToTarget);
    EXPECT_FALSE(healer->IsHealing());
    // It walks to a point healDistance short of the patient, not onto it: 3.1 - 2 = 1.1.
    EXPECT_TRUE((mob->MovePosition() - Vector3(1.1f, 0, 0)).sqrMagnitude() < 1e-6f);
}

TEST_F(MobHealerTest, AWholeTargetSendsItHomeAndANewWoundBringsItBack) {
    Healer({1, 0, 0});
    patient->ApplyDamage(DamageData(1));
    Frame();
    EXPECT_EQ(healed.size(), 1u);
    // The single heal brought the patient from 9 back to 10. The healer notices this on its next
    // update, so a second frame is needed.
    Frame();  // whole again
    EXPECT_EQ(healer->State(), MobHealingAIModule::AiState::Idle);
    EXPECT_FALSE(healer->IsHealing());
    EXPECT_EQ(mob->MovePosition(), Vector3(0, 0, 0));
    patient->ApplyDamage(DamageData(1));
    Frame();
    EXPECT_EQ(healed.size(), 2u);  // at once, whatever the time since the last heal
    // The last heal made the patient whole, so this death follows a full target. The healer has to
    // settle in Idle with a dead one as well.
    patient->Kill();
    Frame();
    EXPECT_EQ(healer->State(), MobHealingAIModule::AiState::Idle);
    mob->Kill();
    EXPECT_FALSE(healer->IsHealing());
}

TEST_F(MobAttackModulesTest, TheCoinCollectorDropsWhatItSwallowedOnceAtItsDeath) {
    GroundMob* mob = Walker({0, 0, 0});
    auto* collector = mob->gameObject()->AddComponent<MobCoinsCollectorModule>();
    collector->radius = 0.5f;
    collector->position = {1, 0, 0};
    collector->direction = {1, 0, 0};
    collector->StopUpdate();  // the test hands it what it hits
    mob->gameObject()->SetActive(true);
    std::vector<GatherableObject*> coins;
    for (int i = 0; i < 3; ++i) {
        auto* go = engine::GameObject::Create("Coin", level);
        // The coins start at x 10, 11 and 12, far from the mouth, so finding them near it later
        // proves that the drop moved them.
        go->transform()->SetPosition({10.0f + i, 0, 0});
        coins.push_back(go->AddComponent<GatherableObject>());
        collector->HandleCastHit(go);
        EXPECT_FALSE(go->activeSelf());
    }
    auto* plain = engine::GameObject::Create("Rock", level);
    // An object without a GatherableObject is neither hidden nor added to the list.
    collector->HandleCastHit(plain);
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_EQ(collector->Gathered().size(), 3u);

    mob->Kill();
    const Vector3 mouth(1, 1, 0);
    for (GatherableObject* coin : coins) {
        EXPECT_TRUE(coin->gameObject()->activeSelf());
        const Vector3 offset = coin->transform()->position() - mouth;
        // The drop scatters by at most the collector's radius of 0.5 on x and y, and keeps the
        // coins exactly in the plane z 0.
        EXPECT_LE(std::abs(offset.x), 0.5f);
        EXPECT_LE(std::abs(offset.y), 0.5f);
        EXPECT_EQ(offset.z, 0.0f);
    }
    // The list is emptied with the drop, so no coin is left in it to be dropped again.
    EXPECT_TRUE(collector->Gathered().empty());
}

}  // namespace
