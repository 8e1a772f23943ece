// A canvas of 200 widgets in a frame: the UI's update, layout and mesh rebuild, in microseconds
// per frame, with heap allocations per steady frame (goal: 0 once warm, under 0.3 ms).
//
// Twenty rows of ten widgets (images, labels, buttons with a label) under a vertical layout of
// horizontal rows. Side by side in one run, each with the second argument 0 (nothing else moves)
// or 1 (a label of the first row rolls like a counter every frame, which lays the whole canvas
// out again, as a counter inside a layout does):
//   Still/0         the canvas alone: the floor of an idle screen
//   PlainPulses/20  twenty buttons scaled and faded by a hand-written behaviour: the tweens' floor
//   Tweens/20       the same twenty buttons pulsed by UITweenAnimation runs, restarted as each ends
//   MixedTweens/20  five each of that pulse, a shake (restarted as it ends), an endless spin and
//                   an endless colour ping-pong
#include <benchmark/benchmark.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/ui/effects/MultipleGraphicsColor.h"
#include "game/ui/tweens/LoopRotationTween.h"
#include "game/ui/tweens/SinColorTween.h"
#include "game/ui/tweens/UIShakeTween.h"
#include "game/ui/tweens/UITweenAnimation.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRows = 20;
constexpr int kColumns = 10;
constexpr int kWarmFrames = 240;  // every run has ended and restarted at least once

enum class Animation { None, Plain, Tweens, Mixed };

// The pulse every animated button plays: a second of scale 1 -> 1.12 -> 1 and alpha 1 -> 0.6 -> 1.
struct Pulse {
    AnimationCurveScriptableObject scale, alpha;
    Pulse() {
        scale.Value = AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.12f}, {1.0f, 1.0f}});
        alpha.Value = AnimationCurve({{0.0f, 1.0f}, {0.5f, 0.6f}, {1.0f, 1.0f}});
    }
};

// The tween's work written by hand: the same curves on the same graphics, from Update.
class PlainPulse : public Behaviour {
public:
    const Pulse* pulse = nullptr;
    std::vector<Graphic*> graphics;
    float time = 0.0f;

    void Update() override {
        time += Time::unscaledDeltaTime;
        if (time >= 1.0f) time -= 1.0f;
        const float s = pulse->scale.Evaluate(time);
        transform()->SetLocalScale({s, s, 1.0f});
        const float a = pulse->alpha.Evaluate(time);
        for (Graphic* g : graphics) {
            Color c = g->color();
            c.a = a;
            g->SetColor(c);
        }
    }
};

RectTransform* AddRect(GameObject* go, Transform* parent, Vector2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    return rt;
}

Text* AddLabel(Transform* parent, const char* value) {
    GameObject* go = GameObject::Create("Label");
    auto* rt = AddRect(go, parent, {0, 0});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(16);
    text->SetFontStyle(FontStyle::Bold);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText(value);
    return text;
}

struct ButtonParts {
    GameObject* object;
    Image* image;
    Text* caption;
};

class UiCanvas {
public:
    UiCanvas(Animation animation, int animated, bool rollCounter) : rollCounter_(rollCounter) {
        World::Reset();
        Player::Get().Reset();
        Screen::SetResolution(540, 960);
        Build();
        for (int i = 0; i < animated && i < static_cast<int>(buttons_.size()); ++i) Animate(i, animation);
        for (int f = 0; f < kWarmFrames; ++f) Frame();
    }
    ~UiCanvas() {
        World::Reset();
        Player::Get().Reset();
    }

    // One frame: a finished tween run starts again (a looping pulse), the counter rolls, the world steps.
    void Frame() {
        for (size_t i = 0; i < tweens_.size(); ++i) {
            if (!tweens_[i]->IsPlaying() && Time::frameCount >= startFrames_[i]) tweens_[i]->Play();
        }
        if (rollCounter_) Roll();
        Player::Get().Step(kFrame);
    }

private:
    void Roll() {
        ++count_;
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, count_).ptr;
        counter_->SetText(std::string(digits, end));
    }

    void Build() {
        GameObject* canvasObject = GameObject::Create("Canvas");
        auto* canvasRect = canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        auto* scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({540, 960});
        auto* column = canvasObject->AddComponent<VerticalLayoutGroup>();
        column->SetSpacing(4);
        column->SetChildForceExpandHeight(true);
        for (int r = 0; r < kRows; ++r) BuildRow(canvasRect, r);
    }

    void BuildRow(Transform* parent, int r) {
        GameObject* row = GameObject::Create("Row");
        auto* rect = AddRect(row, parent, {0, 40});
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->SetSpacing(4);
        for (int c = 0; c < kColumns; ++c) {
            GameObject* go = GameObject::Create("Widget");
            AddRect(go, rect, {50, 40});
            go->AddComponent<LayoutElement>()->SetPreferredWidth(50);
            switch (c % 3) {
                case 0: go->AddComponent<Image>()->SetColor({0.25f, 0.55f, 0.95f, 1.0f}); break;
                case 1: {
                    // A label is a layout element of its row itself: the rolling counter dirties the row.
                    Text* t = go->AddComponent<Text>();
                    t->SetFontSize(16);
                    t->SetText("Label");
                    if (r == 0 && c == 1) counter_ = t;
                    break;
                }
                default: {
                    auto* image = go->AddComponent<Image>();
                    image->SetColor({0.96f, 0.55f, 0.2f, 1.0f});
                    auto* button = go->AddComponent<Button>();
                    button->SetTargetGraphic(image);
                    Text* caption = AddLabel(go->transform(), "Go");
                    buttons_.push_back({go, image, caption});
                    break;
                }
            }
        }
    }

    void Animate(int i, Animation animation) {
        const ButtonParts& b = buttons_[static_cast<size_t>(i) * buttons_.size() / 20];
        if (animation == Animation::Plain) {
            auto* plain = b.object->AddComponent<PlainPulse>();
            plain->pulse = &pulse_;
            plain->graphics = {b.image, b.caption};
            plain->time = static_cast<float>(i) * 0.05f;
        } else if (animation == Animation::Tweens || i % 4 == 0) {
            AddPulse(b, i);
        } else if (i % 4 == 1) {
            auto* shake = b.object->AddComponent<UIShakeTween>();
            shake->shakeCurve = AnimationCurve({{0.0f, 1.0f}, {0.8f, 0.0f}});
            shake->rotationAmplitude = 8.0f;
            shake->offsetAmplitude = {4.0f, 2.0f};
            tweens_.push_back(shake);
            startFrames_.push_back(Time::frameCount + i * 3);
        } else if (i % 4 == 2) {
            auto* spin = b.object->AddComponent<LoopRotationTween>();
            spin->rotationSpeed = {0.0f, 0.0f, 90.0f};
            spin->useUnscaledTime = true;
            spin->Play();
        } else {
            auto* colors = b.object->AddComponent<MultipleGraphicsColor>();
            colors->graphics = {Ref<Graphic>(b.image), Ref<Graphic>(b.caption)};
            auto* color = b.object->AddComponent<SinColorTween>();
            color->color1 = {0.96f, 0.55f, 0.2f, 1.0f};
            color->color2 = {1.0f, 0.85f, 0.3f, 1.0f};
            color->target = colors;
            color->Play();
        }
    }

    void AddPulse(const ButtonParts& b, int i) {
        auto* tween = b.object->AddComponent<UITweenAnimation>();
        tween->root = b.object->transform();
        tween->graphics = {Ref<Graphic>(b.image), Ref<Graphic>(b.caption)};
        tween->scaleAnimation = &pulse_.scale;
        tween->alphaAnimation = &pulse_.alpha;
        tween->overrideAlpha = true;
        tweens_.push_back(tween);
        startFrames_.push_back(Time::frameCount + i * 3);  // staggered, as a screen's would be
    }

    Pulse pulse_;
    std::vector<ButtonParts> buttons_;
    std::vector<TweenAnimationBase*> tweens_;  // the ones that end, restarted as they do
    std::vector<int> startFrames_;
    Text* counter_ = nullptr;
    bool rollCounter_;
    long long count_ = 0;
};

void Measure(benchmark::State& state, Animation animation) {
    UiCanvas canvas(animation, static_cast<int>(state.range(0)), state.range(1) != 0);
    long long frames = 0, layouts = 0, meshes = 0;
    const long long before = bench_support::Allocations();
    for (auto _ : state) {
        canvas.Frame();
        ++frames;
        layouts += UISystem::lastFrame().layoutRoots;
        meshes += UISystem::lastFrame().meshesRebuilt;
    }
    const double n = static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(bench_support::Allocations() - before) / n;
    state.counters["layouts_per_frame"] = static_cast<double>(layouts) / n;
    state.counters["meshes_per_frame"] = static_cast<double>(meshes) / n;
    state.counters["graphics_drawn"] = UISystem::lastFrame().graphicsDrawn;
}

void Still(benchmark::State& state) { Measure(state, Animation::None); }
void PlainPulses(benchmark::State& state) { Measure(state, Animation::Plain); }
void Tweens(benchmark::State& state) { Measure(state, Animation::Tweens); }
void MixedTweens(benchmark::State& state) { Measure(state, Animation::Mixed); }

}  // namespace

BENCHMARK(Still)->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainPulses)->Args({20, 0})->Args({20, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(Tweens)->Args({20, 0})->Args({20, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(MixedTweens)->Args({20, 0})->Args({20, 1})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetConsoleMinimumLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
