/*
 * Runs particle systems inside a test world and checks what is alive after a known number of
 * frames. Quiet creates a system that emits nothing by itself, a test then sets its modules and
 * calls Play or Emit, and Frame or Frames moves the clock, by 1/60 s unless a step is given.
 * Expected counts follow from that step, and checks near a boundary stay a frame or so to either
 * side of it. The last tests build a system from scene JSON and draw one through a camera.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Supplies the common starting point; a test changes only the settings it is about.
class ParticleSystemTest : public testing_support::TestWorld {
protected:
    // A stopped system that emits nothing until a test sets it up; lifetime 10 s.
    static ParticleSystem* Quiet(const char* name = "Sparks", Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        // A new system already reports that it is playing, so this must be cleared before the
        // first frame runs.
        ps->main().playOnAwake = false;
        ps->main().startLifetime = 10.0f;
        ps->main().loop = false;
        ps->main().duration = 1.0f;
        // With no rate, particles come only from bursts and from Emit, which keeps the counts
        // exact.
        ps->emission().rateOverTime = 0.0f;
        return ps;
    }
    // The time is in seconds from the start of a cycle. Calls add up, so a system can have several
    // bursts.
    static void Burst(ParticleSystem* ps, float time, int count) {
        ps->emission().bursts.push_back({time, count});
    }
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTime) {
    ParticleSystem* ps = Quiet();
    Burst(ps, 0.0f, 5);
    Burst(ps, 0.5f, 3);
    ps->Play();
    Frame();
    EXPECT_EQ(ps->particleCount(), 5);
    // 29 frames have now passed, about 0.483 s, just short of the second burst; two more reach
    // 0.517 s.
    Frames(28);  // 0.48 s
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 8);
    // Passes the 1 s duration. The 10 s lifetime keeps the earlier particles alive, so a repeated
    // burst would show in the count.
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 8) << "a cycle that does not loop bursts once";
}

TEST_F(ParticleSystemTest, LoopingRepeatsTheBurstsEveryCycle) {
    ParticleSystem* ps = Quiet();
    ps->main().loop = true;
    ps->main().duration = 0.5f;
    Burst(ps, 0.0f, 2);
    ps->Play();
    // Steps of 0.25 are exact in binary, so the clock meets the cycle ends without rounding. Three
    // cycle starts with 2 particles each give 6.
    Frames(4, 0.25f);  // the cycle starts at 0, 0.5 and 1.0 (landed on exactly)
    EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
    ParticleSystem* ps = Quiet();
    ps->main().loop = true;
    ps->emission().rateOverTime = 10.0f;
    ps->Play();
    // Each frame is owed only a sixth of a particle, so the fraction has to carry over between
    // frames for 60 of them to give 10.
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, StartDelayPostponesEmission) {
    ParticleSystem* ps = Quiet();
    ps->main().loop = true;
    ps->main().startDelay = 0.5f;
    ps->emission().rateOverTime = 10.0f;
    ps->Play();
    // 29 frames are 0.483 s, still inside the delay, and the system's own time has not begun to
    // run.
    Frames(29);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    // One second in total less the 0.5 s delay leaves 0.5 s at 10 per second, so 5.
    Frames(31);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, ParticlesEndWhenTheirLifetimeRunsOut) {
    ParticleSystem* ps = Quiet();
    ps->main().startLifetime = 0.5f;
    // Emit works without Play, and the particles age although the system was never started.
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 4);
    Frames(15);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_NEAR(ps->particles()[0].age(), 0.25f, 1e-4f);
    // 31 frames are 0.517 s, just past the lifetime. With nothing playing and nothing left, the
    // system is no longer alive.
    Frames(16);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheLivePool) {
    ParticleSystem* ps = Quiet();
    ps->main().maxParticles = 5;
    ps->main().loop = true;
    ps->emission().rateOverTime = 100.0f;
    // The burst of 20 and the rate of 100 per second each exceed the limit of 5, and the direct
    // Emit below must respect it too.
    Burst(ps, 0.0f, 20);
    ps->Play();
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheSystemDiesWithItsLastParticle) {
    ParticleSystem* ps = Quiet();
    ps->main().loop = true;
    ps->main().startLifetime = 0.5f;
    ps->emission().rateOverTime = 20.0f;
    ps->Play();
    Frames(60);
    const int live = ps->particleCount();
    // 20 per second living 0.5 s settle at about 10. There must be clearly more than a few, or the
    // partial drop checked below would mean little.
    ASSERT_GT(live, 5);

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // Half a lifetime later the older particles are gone and the younger remain; 16 more frames
    // outlast the youngest.
    Frames(15);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), live);
    EXPECT_TRUE(ps->IsAlive());
    Frames(16);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopAndClearEndsEverythingAtOnce) {
    ParticleSystem* ps = Quiet();
    Burst(ps, 0.0f, 10);
    ps->Play();
    Frame();
    // The first argument includes child systems. Clearing takes effect within the call, so no
    // frame is needed before the checks.
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesButKeepsPlaying) {
    ParticleSystem* ps = Quiet();
    ps->main().loop = true;
    ps->emission().rateOverTime = 10.0f;
    ps->Play();
    Frames(60);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    // The emission clock was not stopped by Clear, so another second brings another 10.
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, AFinishedCycleStopsPlayingOnceItsParticlesDie) {
    ParticleSystem* ps = Quiet();
    ps->main().duration = 0.2f;
    ps->main().startLifetime = 0.5f;
    Burst(ps, 0.0f, 3);
    ps->Play();
    Frames(30);  // the cycle ended at 0.2 s; the particles live on
    // The two states part here: emission ends with the cycle, while isPlaying holds until the last
    // particle has died.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // 32 frames are 0.533 s, beyond the 0.5 s lifetime of particles born on the first frame.
    Frames(2);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, IsAliveAsksTheChildrenToo) {
    ParticleSystem* parent = Quiet("Explosion");
    parent->main().duration = 0.1f;
    parent->main().startLifetime = 0.1f;
    Burst(parent, 0.0f, 1);
    ParticleSystem* child = Quiet("Smoke", parent->transform());
    child->main().duration = 0.1f;
    // Ten times the parent's lifetime, so that after 30 frames, 0.5 s, the parent's particle is
    // dead and the child's two are not.
    child->main().startLifetime = 1.0f;
    Burst(child, 0.0f, 2);

    parent->Play();  // with its children
    EXPECT_TRUE(child->isPlaying());
    Frames(30);
    // With false the system answers for itself alone; with true one living child is enough.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_EQ(child->particleCount(), 2);

    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive(true));
    // False leaves the children out, so the child stopped above stays stopped.
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, PauseFreezesParticlesUntilPlay) {
    ParticleSystem* ps = Quiet();
    // The particle moves for 0.5 s and later 0.25 s. Had it also aged through the 0.5 s pause, it
    // would be dead before the last check.
    ps->main().startLifetime = 1.0f;
    ps->main().startSpeed = 2.0f;
    ps->shape().enabled = false;  // straight along +z
    Burst(ps, 0.0f, 1);
    ps->Play();
    Frames(30);
    ps->Pause();
    // A copy, not a reference, or the comparison after the pause would compare the position with
    // itself.
    const Vector3 at = ps->particles()[0].position;
    Frames(30);
    EXPECT_EQ(ps->particles()[0].position, at);
    ps->Play();
    Frames(15);
    // 15 frames are 0.25 s, and at speed 2 that is 0.5 further along z.
    EXPECT_NEAR(ps->particles()[0].position.z, at.z + 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnTheFirstFrameUnlessTurnedOff) {
    GameObject* go = GameObject::Create("Auto");
    auto* ps = go->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // Added after the component but before its first frame, and still in time for the burst at 0.
    ps->emission().bursts.push_back({0.0f, 4});
    Frame();
    EXPECT_EQ(ps->particleCount(), 4);

    auto* off = GameObject::Create("Off")->AddComponent<ParticleSystem>();
    // Clearing the flag before the first frame is enough to keep the system from starting.
    off->main().playOnAwake = false;
    Frames(10);
    EXPECT_FALSE(off->isPlaying());
    EXPECT_EQ(off->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    // The seed is set before Play, so the whole burst draws from it. The systems share all other
    // settings and the same place, which leaves the seed as the only difference.
    auto make = [&](uint32_t seed) {
        ParticleSystem* ps = Quiet();
        ps->shape().shapeType = ParticleShapeType::Sphere;
        ps->SetRandomSeed(seed);
        Burst(ps, 0.0f, 8);
        ps->Play();
        return ps;
    };
    ParticleSystem* a = make(7);
    ParticleSystem* b = make(7);
    ParticleSystem* c = make(8);
    Frames(10);
    ASSERT_EQ(a->particleCount(), 8);
    bool allSame = true, anyDifferent = false;
    for (int i = 0; i < 8; ++i) {
        allSame = allSame && a->particles()[static_cast<size_t>(i)].position ==
                                 b->particles()[static_cast<size_t>(i)].position;
        // One differing particle out of 8 is enough; two seeds need not differ in all of them.
        anyDifferent = anyDifferent || !(a->particles()[static_cast<size_t>(i)].position ==
                                         c->particles()[static_cast<size_t>(i)].position);
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDifferent);
}

TEST_F(ParticleSystemTest, ShapesPlaceParticlesInsideThem) {
    struct Case {
        ParticleShapeType type;
        float maxDistance;
    };
    // The sphere and cone are bounded by the radius of 2. The box ignores the radius: as a unit
    // cube its farthest point is a corner, at sqrt(3) / 2, about 0.866.
    for (Case k : {Case{ParticleShapeType::Sphere, 2.0f}, Case{ParticleShapeType::Cone, 2.0f},
                   Case{ParticleShapeType::Box, 0.8661f}}) {
        ParticleSystem* ps = Quiet();
        ps->shape().shapeType = k.type;
        ps->shape().radius = 2.0f;
        // No speed, and no frame is run, so the positions are those at birth.
        ps->main().startSpeed = 0.0f;
        ps->Emit(50);
        for (const Particle& p : ps->particles()) EXPECT_LE(p.position.magnitude(), k.maxDistance + 1e-4f);
    }
}

TEST_F(ParticleSystemTest, GravityAndSimulationSpace) {
    ParticleSystem* world = Quiet("World");
    world->main().simulationSpace = ParticleSimulationSpace::World;
    world->main().startSpeed = 0.0f;
    world->main().gravityModifier = 1.0f;
    ParticleSystem* local = Quiet("Local");
    local->main().startSpeed = 0.0f;
    world->shape().enabled = false;
    local->shape().enabled = false;
    // Both particles are born at the origin before the emitters move. World space leaves its
    // particle there; local space carries it along.
    world->Emit(1);
    local->Emit(1);
    world->transform()->SetPosition({10, 0, 0});
    local->transform()->SetPosition({10, 0, 0});
    Frames(60);
    const Vector3 w = world->WorldPosition(world->particles()[0]);
    EXPECT_NEAR(w.x, 0.0f, 1e-4f);  // left behind by its emitter
    // Half of g times t squared is 4.905 after one second. The wide range leaves room for the
    // error of stepping frame by frame.
    EXPECT_LT(w.y, -4.0f);          // about half of 9.81 after one second
    EXPECT_GT(w.y, -5.5f);
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), Vector3(10, 0, 0));
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetime) {
    ParticleSystem* ps = Quiet();
    ps->main().startLifetime = 1.0f;
    ps->main().startSize = 2.0f;
    ps->main().startColor = Color::red();
    // The gradient multiplies the start colour. At half life white to black is 0.5, so red gives
    // (0.5, 0, 0) and green stays at 0.
    ps->colorOverLifetime().enabled = true;
    ps->colorOverLifetime().start = Color::white();
    ps->colorOverLifetime().end = Color::black();
    // The default curve shrinks the particle, so at half life a size of 2 has become 1.
    ps->sizeOverLifetime().enabled = true;
    ps->Emit(1);
    Frames(30);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0.0f, 1e-6f);
    EXPECT_NEAR(p.size, 1.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, UnscaledSystemRunsAtTimeScaleZero) {
    ParticleSystem* scaled = Quiet();
    ParticleSystem* unscaled = Quiet();
    for (auto* ps : {scaled, unscaled}) {
        ps->main().loop = true;
        ps->emission().rateOverTime = 10.0f;
    }
    unscaled->main().useUnscaledTime = true;
    scaled->Play();
    unscaled->Play();
    // The scale is global and applies to both systems; only the one on unscaled time still sees
    // its 60 steps, one second at 10 per second.
    Time::timeScale = 0.0f;
    Frames(60);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_EQ(unscaled->particleCount(), 10);
}

TEST_F(ParticleSystemTest, ASceneSetsItUpByName) {
    // Enum values are given by name. The burst of 10 exceeds maxParticles, so 4 survive, which
    // shows that both modules were read.
    const Json scene = Json::parse(R"({"roots": [{"name": "Hit", "components": [{
        "type": "ParticleSystem",
        "main": {"loop": false, "duration": 0.5, "startLifetime": 2, "maxParticles": 4, "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 10}]},
        "shape": {"shapeType": "Sphere", "radius": 0.5}
    }, {"type": "ParticleSystemRenderer"}]}]})");
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::BuildScene(scene, World::Get().activeScene(), "test.scene.json", &errors));
    EXPECT_TRUE(errors.empty());
    // The object just built is the last root of the active scene.
    auto* ps = World::Get().activeScene()->GetRootGameObjects().back()->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->main().simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(ps->shape().shapeType, ParticleShapeType::Sphere);
    EXPECT_TRUE(ps->isPlaying());  // plays on awake
    Frame();
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, RendererDrawsTwoCameraFacingTrianglesPerParticle) {
    // The camera looks along +x; a quad that did not turn to face it would show edge-on.
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* camera = eye->AddComponent<Camera>();
    ParticleSystem* ps = Quiet();
    ps->transform()->SetPosition({10, 0, 0});
    ps->main().startSpeed = 0.0f;
    ps->shape().enabled = false;
    auto* renderer = ps->gameObject()->AddComponent<ParticleSystemRenderer>();
    ps->Emit(3);
    // No frame is run here, so the renderer is prepared by hand before its bounds are read and it
    // draws.
    renderer->PrepareFrame();
    // The three particles share one point and have the default size of 1, so the bounds are a unit
    // cube around the emitter.
    EXPECT_EQ(renderer->bounds().center, Vector3(10, 0, 0));
    EXPECT_EQ(renderer->bounds().size(), Vector3(1, 1, 1));

    RenderContext context;
    context.Begin(*camera);
    renderer->Draw(context);
    EXPECT_EQ(context.triangleCount(), 6);
    DrawList list;
    context.End(list);
    // 3 particles x 2 triangles x 3 indices. Nothing else is in the list, as this path adds no
    // camera clear.
    ASSERT_EQ(list.indices().size(), 18u);
    Vector2 lo = list.vertices()[0].position, hi = lo;
    for (const auto& v : list.vertices()) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    // Seen edge-on the quads would have almost no width. Facing the camera they are as wide as
    // they are high, to within half a pixel.
    EXPECT_GT(hi.x - lo.x, 10.0f);
    EXPECT_NEAR(hi.x - lo.x, hi.y - lo.y, 0.5f);
}

}  // namespace
