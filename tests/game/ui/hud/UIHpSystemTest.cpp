// Health bars over the level's objects, the burn of the health just lost, and the flying
// damage numbers; every pooled piece ends with its object and goes back to its own pool.
#include "game/ui/hud/UIHpSystem.h"

#include <gtest/gtest.h>

#include "game/ui/hud/UIDamageNumberEffect.h"
#include "game/ui/hud/WorldUIBar.h"
#include "game/ui/hud/WorldUIBarAnchor.h"
#include "game/world/mobs/BaseMob.h"
#include "tests/game/ui/hud/HudTestScene.h"

REFLECT_TYPE(HudTestLevel);

// A damageable object filed as a mob, as level designers mark them.
class HudMobTarget : public DamagableObject {
public:
    // UIHpSystem picks the bar's colour by this filter: a target filed under Mobs gets mobsColor,
    // which the fixture sets to red, while the plain objects of these tests get the white
    // obstaclesColor.
    HudMobTarget() { damageTypeFilter = DamageType::Mobs; }
    static void Reflect(engine::TypeBuilder<HudMobTarget>& t) { t.Base<DamagableObject>(); }
};
REFLECT_TYPE(HudMobTarget);

namespace {

using engine::Vector3;

// Wires a UIHpSystem to the bar and number pools of the HUD test scene. A test adds its objects
// first and then calls Initialize, because bars are handed out when the level's initialized event
// is raised and not when an object appears.
class UIHpSystemTest : public hud_test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        numbersRoot = engine::GameObject::Create("Numbers")->transform();
        auto* go = engine::GameObject::Create("Hp");
        // The object is kept inactive until its fields are filled in, so that the component first
        // becomes active with its pools, root and colours already in place.
        go->SetActive(false);
        hp = go->AddComponent<UIHpSystem>();
        hp->resource = &barResource;
        hp->damageNumResource = &numberResource;
        hp->damageNumsRoot = numbersRoot;
        hp->criticalDamageNumScale = 1.5f;
        hp->mobsColor = engine::Color::red();
        hp->obstaclesColor = engine::Color::white();
        hp->damageColor = engine::Color::white();
        hp->criticalDamageColor = engine::Color(1, 1, 0, 1);
        go->SetActive(true);
    }
    // Raises the event by hand, so a test decides which objects exist at that moment and can read
    // the pool counts before or after the bars are taken.
    void Initialize() { game->LevelInitialized.Raise(level); }
    static float Width(const engine::Ref<engine::SpriteRenderer>& sprite) { return sprite->size().x; }
    // Takes the last child of the root as the newest number. There must be at least one child,
    // since an empty root would give the index -1, so tests call it only after a hit that shows a
    // number.
    UIDamageNumberEffect* LastNumber() const {
        return numbersRoot->GetChild(static_cast<int>(numbersRoot->childCount()) - 1)
            ->gameObject()
            ->GetComponent<UIDamageNumberEffect>();
    }
    // Counts only children that are switched on, so a number that has finished and been switched
    // off does not count even if it is still under the root.
    size_t ActiveNumbers() const {
        size_t n = 0;
        for (engine::Transform* child : numbersRoot->children())
            n += child->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    engine::Transform* numbersRoot = nullptr;
    UIHpSystem* hp = nullptr;
};

TEST_F(UIHpSystemTest, EveryActiveObjectGetsABarColouredByItsKindAndFilledByItsHealth) {
    // A full bar is 1.8 units wide and the health sprite takes its share of that: 5 of 10 gives
    // 0.9 and 1 of 4 gives 0.45. Bars at full health are hidden, and a maximum of zero counts as
    // full and hidden instead of dividing by zero.
    struct Case {
        int health, max;
        float width;  // of the health sprite
        bool visible;
    };
    const Case cases[] = {
        {10, 10, 1.8f, false}, {5, 10, 0.9f, true}, {1, 4, 0.45f, true}, {0, 0, 1.8f, false}};
    std::vector<DamagableObject*> objects;
    for (const Case& c : cases) {
        auto* object = AddObject(c.max);
        // An object with no maximum keeps the health it was created with; the row checks only how
        // its bar copes with a zero maximum.
        if (c.max > 0) object->SetHealth(c.health);
        objects.push_back(object);
    }
    auto* mob = AddObject<HudMobTarget>(3, {4, 2, 0});
    AddObject(3)->gameObject()->SetActive(false);  // switched off: no bar
    Initialize();
    // Four objects from the table and the mob make five; the switched-off object is left out.
    ASSERT_EQ(hp->BarCount(), 5u);
    for (size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        WorldUIBar* bar = hp->BarOf(objects[i]);
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(Width(bar->bar), cases[i].width, 1e-5f);
        EXPECT_EQ(bar->bar->enabled(), cases[i].visible);
        EXPECT_EQ(bar->back->enabled(), cases[i].visible);
        EXPECT_EQ(bar->bar->color(), engine::Color::white());
    }
    WorldUIBar* mobBar = hp->BarOf(mob);
    EXPECT_EQ(mobBar->transform()->position(), Vector3(4, 2, 0));
    EXPECT_EQ(mobBar->bar->color(), engine::Color::red()) << "mobs have their own colour";
}

// The anchor sits at its object's origin with scale 2 and offset (0, 1, 5). From (1, 1, 0) the bar
// lands at x = 1 + 0 * 2 = 1 and y = 1 + 1 * 2 = 3, while z stays the anchor's 0 and the offset's
// 5 is ignored.
TEST_F(UIHpSystemTest, ANewBarFollowsAnAnchorOnItsObject) {
    auto* object = AddObject(5, {1, 1, 0});
    auto* anchorObject = engine::GameObject::Create("Anchor");
    anchorObject->transform()->SetParent(object->transform(), false);
    anchorObject->transform()->SetLocalScale({2, 2, 2});
    auto* anchor = anchorObject->AddComponent<WorldUIBarAnchor>();
    anchor->offset = {0, 1, 5};
    Initialize();
    WorldUIBar* bar = hp->BarOf(object);
    EXPECT_EQ(bar->transform()->position(), Vector3(1, 3, 0))
        << "x and y of the scaled offset, the anchor's z";
    object->transform()->SetPosition({4, 0, 1});
    Frame();
    EXPECT_EQ(bar->transform()->position(), Vector3(4, 2, 1)) << "followed late in the frame";
}

// One object takes all the hits in turn, so its health runs 100, 98, 95, 94, 94 and the bar's
// value follows as a fraction of 100. A player's hit puts the number at the hit point (7, 8);
// other damage puts it at the object's own place (2, 3). A hit of zero shows no number.
TEST_F(UIHpSystemTest, HitsShowNumbersWhereAndHowTheyLand) {
    struct Case {
        int damage;
        DamagePowerType power;
        bool fromPlayer;
        bool shown;
        engine::Color colour;
        float scale;
        Vector3 at;
    };
    const engine::Color yellow(1, 1, 0, 1);
    const Case cases[] = {
        {2, DamagePowerType::Normal, true, true, engine::Color::white(), 1.0f, {7, 8, 0}},
        {3, DamagePowerType::Critical, true, true, yellow, 1.5f, {7, 8, 0}},
        {1, DamagePowerType::Normal, false, true, engine::Color::white(), 1.0f, {2, 3, 0}},  // at the bar
        {0, DamagePowerType::Normal, true, false, engine::Color::white(), 1.0f, {}},
    };
    auto* object = AddObject(100, {2, 3, 0});
    Initialize();
    WorldUIBar* bar = hp->BarOf(object);
    int health = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const size_t before = ActiveNumbers();
        object->ApplyDamage(DamageData(c.damage, c.power, c.fromPlayer, {7, 8, 0}));
        health -= c.damage;
        EXPECT_NEAR(bar->Value(), static_cast<float>(health) / 100.0f, 1e-6f) << "the bar follows every hit";
        ASSERT_EQ(ActiveNumbers(), before + (c.shown ? 1 : 0));
        if (!c.shown) continue;
        UIDamageNumberEffect* number = LastNumber();
        EXPECT_EQ(number->text->text(), std::to_string(c.damage));
        // Red is 1 in both white and yellow, so it is the blue channel, 1 against 0, that tells a
        // normal hit from a critical one.
        EXPECT_EQ(number->text->color().r, c.colour.r);
        EXPECT_EQ(number->text->color().b, c.colour.b);
        EXPECT_FLOAT_EQ(number->Scale(), c.scale);
        // No frame has run since the hit, so the number has not begun to rise and still stands
        // where it was placed.
        EXPECT_FLOAT_EQ(number->transform()->position().x, c.at.x);
        EXPECT_FLOAT_EQ(number->transform()->position().y, c.at.y);
    }
}

TEST_F(UIHpSystemTest, ANumberRisesForItsLifeOnGameTimeThenGoesBackToItsPool) {
    auto* object = AddObject(10);
    Initialize();
    object->ApplyDamage(DamageData(2, DamagePowerType::Normal, true, {0, 0, 0}));
    UIDamageNumberEffect* number = LastNumber();
    // Read while the number is out of the pool, so its return must raise the count by exactly one.
    const size_t resting = Resting<UIDamageNumberEffect>(numberResource);
    engine::Time::timeScale = 0.0f;
    Frames(120);
    EXPECT_TRUE(number->IsFlying()) << "paused: it waits";
    engine::Time::timeScale = 1.0f;
    Frames(30);
    EXPECT_GT(number->transform()->position().y, 0.4f) << "half a second: about half a unit up";
    EXPECT_LT(number->transform()->position().y, 1.0f);
    // With the 30 frames before, this makes 62 frames, just over one second of game time; the 120
    // paused frames add nothing to the number's life.
    Frames(32);
    EXPECT_FALSE(number->IsFlying());
    EXPECT_EQ(Resting<UIDamageNumberEffect>(numberResource), resting + 1);
}

// The first hit takes 2 of 10, so the burn slice is 0.2 * 1.8 = 0.36 wide and the health sprite
// shrinks to 1.44. Positions are measured from the bar's middle, so the left edge is at -0.9 and
// the slice starts at 1.44 - 0.9 = 0.54. The second hit moves that start to 1.08 - 0.9 = 0.18 but
// leaves the slice's width and its delay alone.
TEST_F(UIHpSystemTest, TheFirstHitBurnsItsSliceAfterHalfASecondAndASecondHitDoesNotRestartIt) {
    auto* object = AddObject(10);
    Initialize();
    WorldUIBar* bar = hp->BarOf(object);
    object->ApplyDamage(2);
    EXPECT_TRUE(bar->bar->enabled()) << "a hurt object shows its bar";
    ASSERT_TRUE(bar->IsBurning());
    EXPECT_NEAR(Width(bar->burnBar), 0.36f, 1e-5f);
    EXPECT_NEAR(bar->burnBar->transform()->localPosition().x, 1.44f - 0.9f, 1e-5f) << "at the health's end";
    Frames(12, 1.0f / 30.0f);  // 0.4 s: still waiting
    object->ApplyDamage(2);
    EXPECT_NEAR(Width(bar->burnBar), 0.36f, 1e-5f) << "the burn is not enlarged";
    EXPECT_NEAR(bar->burnBar->transform()->localPosition().x, 1.08f - 0.9f, 1e-5f);
    // That is 0.6 s after the first hit but only 0.2 s after the second. A delay restarted by the
    // second hit would still be holding the slice at 0.36.
    Frames(6, 1.0f / 30.0f);
    EXPECT_LT(Width(bar->burnBar), 0.36f) << "melting after half a second";
    Frames(18, 1.0f / 30.0f);
    EXPECT_FALSE(bar->IsBurning());
    EXPECT_FALSE(bar->burnBar->enabled());
}

// The system drops the object in the same call that empties its health, yet the bar stays out of
// the pool until its burn has ended. The pointer must be fetched before the blow, because BarOf
// returns null afterwards.
TEST_F(UIHpSystemTest, TheKillingBlowBurnsAtOnceThenTheBarGoesHomeAndTheObjectIsForgotten) {
    auto* object = AddObject(4);
    Initialize();
    WorldUIBar* bar = hp->BarOf(object);
    const size_t resting = Resting<WorldUIBar>(barResource);
    object->ApplyDamage(4);
    EXPECT_EQ(hp->BarCount(), 0u);
    EXPECT_EQ(hp->BarOf(object), nullptr);
    ASSERT_TRUE(bar->IsBurning());
    // Only about 0.07 s have passed, far less than the half second that a bar with health left
    // would wait.
    Frames(2, 1.0f / 30.0f);
    EXPECT_LT(Width(bar->burnBar), Width(bar->back) - 0.2f) << "no delay for an emptied bar";
    Frames(20, 1.0f / 30.0f);
    EXPECT_EQ(Resting<WorldUIBar>(barResource), resting + 1);
    const size_t numbers = ActiveNumbers();
    // The healing gives the object health to lose again, so the next hit would show a number if
    // the system were still listening.
    object->Heal(2);
    object->ApplyDamage(DamageData(1, DamagePowerType::Normal, true));
    EXPECT_EQ(ActiveNumbers(), numbers) << "the dead object is no longer heard";
}

TEST_F(UIHpSystemTest, AnObjectDestroyedOrPooledTakesItsBarHome) {
    auto* destroyed = AddObject(4, {}, "Destroyed");
    auto* pooled = AddObject(4, {}, "Pooled");
    auto* kept = AddObject(4, {}, "Kept");
    Initialize();
    WorldUIBar* keptBar = hp->BarOf(kept);
    const size_t resting = Resting<WorldUIBar>(barResource);
    engine::Destroy(destroyed->gameObject());
    pooled->gameObject()->SetActive(false);
    // Destroy takes effect later in the frame and not inside the call, so frames must run before
    // the bars are counted.
    Frames(2);
    EXPECT_EQ(hp->BarCount(), 1u);
    EXPECT_EQ(hp->BarOf(kept), keptBar);
    EXPECT_EQ(Resting<WorldUIBar>(barResource), resting + 2);
    pooled->gameObject()->SetActive(true);
    // A bar handed out again would lower the resting count, and one returned twice would raise it,
    // so the unchanged count rules out both.
    pooled->ApplyDamage(1);  // heard no more
    EXPECT_EQ(Resting<WorldUIBar>(barResource), resting + 2);
}

// No frame runs between the event and the checks, so both bars must be back within the event
// itself, without waiting for the burn of the damaged one to finish.
TEST_F(UIHpSystemTest, DisposingTheLevelReturnsEveryBarAtOnceEvenMidBurn) {
    auto* a = AddObject(4);
    AddObject(4);
    Initialize();
    a->ApplyDamage(1);
    ASSERT_TRUE(hp->BarOf(a)->IsBurning());
    const size_t resting = Resting<WorldUIBar>(barResource);
    game->LevelDisposed.Raise(level);
    EXPECT_EQ(hp->BarCount(), 0u);
    EXPECT_EQ(Resting<WorldUIBar>(barResource), resting + 2);
    // The hit before the disposal may have left a number flying, so the count is compared with
    // this reading and not with zero.
    const size_t numbers = ActiveNumbers();
    a->ApplyDamage(1);
    EXPECT_EQ(ActiveNumbers(), numbers);
}

// Objects are collected once, when the level is initialized. A later one is not listened to
// either, so hitting it shows neither a bar nor a number.
TEST_F(UIHpSystemTest, AnObjectThatAppearsAfterTheStartHasNoBar) {
    Initialize();
    auto* late = AddObject<BaseMob>(3);
    late->ApplyDamage(1);
    EXPECT_EQ(hp->BarOf(late), nullptr);
    EXPECT_EQ(ActiveNumbers(), 0u);
}

}  // namespace
