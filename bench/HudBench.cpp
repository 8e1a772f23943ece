// The in-level display in a busy frame: 5 health bars following their objects, 20 damage
// numbers in flight (one hit every third frame, each number living a second) and a radar with
// 10 targets off the view, in microseconds per frame, with heap allocations per steady frame
// (goal: 0 once warm; the display under 0.2 ms).
//   Baseline/0  the same level, hits and targets without any display: the floor
//   Display/1   the health system, its numbers and the radar
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/support/AllocationCounter.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/core/DIContainer.h"
#include "game/core/ScriptableResource.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/knife/KnifeController.h"
#include "game/ui/hud/RadarPointer.h"
#include "game/ui/hud/RadarTarget.h"
#include "game/ui/hud/UIHpSystem.h"
#include "game/ui/hud/UIRadar.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/geometry/Quadrangle.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kObjects = 5;
constexpr int kRadarTargets = 10;
constexpr int kHitEvery = 3;  // frames: 20 numbers alive at a time
// 240 frames are 80 hits, or 16 per object, and two full sway cycles, so the objects are back at
// their starting places when measuring begins.
constexpr int kWarmFrames = 240;

// The smallest level that can be created: it has no spawn point and ignores any it is given.
class BenchLevel : public BaseGameLevel {
public:
    TransformPointDataPtr SpawnPoint() override { return nullptr; }
    static void Reflect(TypeBuilder<BenchLevel>& t) { t.Base<BaseGameLevel>(); }

protected:
    void SetSpawnPoint(TransformPointDataPtr /*point*/) override {}
};

// The radar's pass with a fixed view, as the camera rig's footprint would give it.
class RadarDriver : public Behaviour {
public:
    UIRadar* radar = nullptr;
    // The corners go row by row, bottom left, bottom right, top left, top right, not around the
    // outline. The view is 8 wide and 14 high, centred on the origin.
    Quadrangle view{{-4, -7}, {4, -7}, {-4, 7}, {4, 7}};
    void LateUpdate() override {
        // The pointer is set only after the component has been added, so a pass without a radar
        // does nothing.
        if (radar) radar->UpdatePointers(view);
    }
    static void Reflect(TypeBuilder<RadarDriver>& t) { t.Base<Behaviour>(); }
};

}  // namespace

REFLECT_TYPE(BenchLevel);
REFLECT_TYPE(RadarDriver);

namespace {

// The folder is created first because a file stream does not create it. The stream is a temporary
// that closes at the end of its statement, so the text is written out before a template is loaded.
void Write(const std::filesystem::path& file, const char* text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Owns a whole scene: the constructor builds and warms it, Frame advances it and the destructor
// takes it down. World, player and assets are global, so only one instance may exist at a time.
class HudFrame {
public:
    explicit HudFrame(bool display) {
        World::Reset();
        Player::Get().Reset();
        // The process id keeps benchmark processes running side by side out of each other's
        // templates.
        root_ = std::filesystem::temp_directory_path() / ("hud-bench-" + std::to_string(::getpid()));
        // Each "ref" names the "id" of a child below it: b, h and u tie the bar to its three
        // sprites. The burn sprite starts with zero width.
        Write(
            root_ / "templates/Bar.json",
            R"({"name": "Bar", "components": [{"type": "WorldUIBar", "back": {"ref": "b"}, "bar": {"ref": "h"}, "burnBar": {"ref": "u"}, "indent": 0.2}],
                  "children": [{"name": "Back", "id": "b", "components": [{"type": "SpriteRenderer", "size": [2, 0.3]}]},
                               {"name": "Health", "id": "h", "components": [{"type": "SpriteRenderer", "size": [1.8, 0.2]}]},
                               {"name": "Burn", "id": "u", "components": [{"type": "SpriteRenderer", "size": [0, 0.2]}]}]})");
        Write(root_ / "templates/Number.json",
              R"({"name": "Number", "components": [{"type": "UIDamageNumberEffect", "text": {"ref": "t"}}],
                  "children": [{"name": "Label", "id": "t", "components": [{"type": "Text"}]}]})");
        Write(root_ / "templates/Radar.json",
              R"({"name": "Radar", "components": [{"type": "RadarPointer", "sprite": {"ref": "s"}}],
                  "children": [{"name": "Sprite", "id": "s", "components": [{"type": "SpriteRenderer"}]}]})");
        Assets::SetRoot(root_);
        Assets::Clear();
        // Paths are relative to the asset root and leave out the .json ending of the files written
        // above.
        bars_.path = "templates/Bar";
        bars_.preloadedCount = kObjects;
        numbers_.path = "templates/Number";
        // One more than 20 numbers could be alive at a frame's edge; 24 leaves four spare.
        numbers_.preloadedCount = 24;
        pointers_.path = "templates/Radar";

        auto* managers = GameObject::Create("Managers");
        managers->SetActive(false);
        managers->AddComponent<DIContainer>()->plainServices = {};
        managers->AddComponent<KnifeController>();
        game_ = managers->AddComponent<GameController>();
        managers->SetActive(true);

        // Everything outside this block is the same in both runs, so the difference between them
        // is the cost of the display.
        if (display) {
            auto* hpObject = GameObject::Create("Hp");
            // Inactive until both resources and the root are assigned, so the system does not
            // become active with empty fields.
            hpObject->SetActive(false);
            auto* hp = hpObject->AddComponent<UIHpSystem>();
            hp->resource = &bars_;
            hp->damageNumResource = &numbers_;
            hp->damageNumsRoot = GameObject::Create("Numbers")->transform();
            hpObject->SetActive(true);
            auto* radarObject = GameObject::Create("Radar");
            auto* radar = radarObject->AddComponent<UIRadar>();
            // A squared distance, 20 units. Measured from the origin, the farthest target starts
            // at 15² + 4² = 241, well inside it.
            radar->maxDistanceSqr = 400.0f;
            radar->pointerPrefab = pointers_.GetPoolablePrefab<RadarPointer>();
            radarObject->AddComponent<RadarDriver>()->radar = radar;
        }

        level_ = GameObject::Create("Level")->AddComponent<BenchLevel>();
        for (int i = 0; i < kObjects; ++i) {
            auto* go = GameObject::Create("Target");
            go->SetActive(false);
            go->transform()->SetParent(level_->transform());
            go->transform()->SetPosition({static_cast<float>(i) - 2.0f, 1.0f, 0.0f});
            auto* object = go->AddComponent<DamagableObject>();
            // At 7 points a hit, this much health lasts for over 150 million hits, so no object
            // should run out during a run.
            object->SetMaxHealth(1 << 30);
            go->SetActive(true);
            objects_.push_back(object);
        }
        for (int i = 0; i < kRadarTargets; ++i) {
            auto* go = GameObject::Create("RadarTarget");
            // The targets start at x = 6 to 15, past the view's right edge at 4, with y from -5 to
            // 4.
            go->transform()->SetPosition({6.0f + static_cast<float>(i), static_cast<float>(i) - 5.0f, 0.0f});
            go->AddComponent<RadarTarget>();
            movers_.push_back(go->transform());
        }
        // Raised only once the display, the objects and the targets exist, so a listener finds the
        // level complete.
        game_->LevelInitialized.Raise(level_);
        for (int f = 0; f < kWarmFrames; ++f) Frame();
    }
    ~HudFrame() {
        // The world goes first because the health system holds pointers to the resource members,
        // which are destroyed after this body ends.
        World::Reset();
        Player::Get().Reset();
        Assets::Clear();
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::filesystem::remove_all(root_, ignored);
    }

    // One frame: the objects and radar targets sway, every third frame a hit lands.
    void Frame() {
        ++frame_;
        // 60 frames one way and 60 back at 0.01 each: the positions swing by 0.6 and repeat every
        // 120 frames, so a long run does not drift.
        const float sway = (frame_ % 120 < 60 ? 1.0f : -1.0f) * 0.01f;
        for (DamagableObject* object : objects_) {
            Transform* t = object->transform();
            t->SetPosition(t->position() + Vector3(sway, 0, 0));
        }
        // Targets move only vertically, so their x never brings them into the view.
        for (Transform* t : movers_) t->SetPosition(t->position() + Vector3(0, sway, 0));
        if (frame_ % kHitEvery == 0) {
            // Hits go round the objects: frame 3 strikes index 1, frame 6 index 2 and frame 15
            // index 0, so each object is hit every 15 frames.
            DamagableObject* target = objects_[static_cast<size_t>(frame_ / kHitEvery) % objects_.size()];
            target->ApplyDamage(
                DamageData(7, DamagePowerType::Normal, true, target->transform()->position()));
        }
        // Stepping comes last, so the display works with this frame's positions and hit.
        Player::Get().Step(kFrame);
    }

private:
    std::filesystem::path root_;
    ScriptableResource bars_, numbers_, pointers_;
    GameController* game_ = nullptr;
    BenchLevel* level_ = nullptr;
    // Plain pointers to objects in the world, usable only until the reset in the destructor.
    std::vector<DamagableObject*> objects_;
    std::vector<Transform*> movers_;
    long long frame_ = 0;
};

// The counter is read after the constructor, which leaves building and warming out of the average.
// The library may call this several times with growing iteration counts, and each call builds a
// new scene.
void Measure(benchmark::State& state) {
    HudFrame frame(state.range(0) != 0);
    long long frames = 0;
    const long long before = bench_support::Allocations();
    for (auto _ : state) {
        frame.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(frames);
}

void Baseline(benchmark::State& state) {
    Measure(state);
}
void Display(benchmark::State& state) {
    Measure(state);
}

}  // namespace

// Both functions run the same code; the argument, 0 or 1, decides whether Measure builds the
// display.
BENCHMARK(Baseline)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(Display)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
