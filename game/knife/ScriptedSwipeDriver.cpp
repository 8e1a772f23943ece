/*
 * Plays swipes from a JSON file by feeding touch events to engine::Input. RunScriptedSwipes loads
 * the list and creates the driver, which is registered as an input source while enabled. Each Poll
 * adds at most one event: a touch down once the swipe's frame has come and the knife is ready,
 * then the moves, then the release. The swipes run strictly one after another; next selects the
 * current one, and step is negative while no finger is down.
 */
#include "game/knife/ScriptedSwipeDriver.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/core/DIContainer.h"
#include "game/core/Extensions.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"

using engine::InputEvent;
using engine::InputEventType;
using engine::Json;
using engine::Vector2;
using engine::Vector3;

namespace {

bool ReadVector(const Json& in, Vector2& out) {
    // The output is written only after both numbers have been checked, so a failed read leaves it
    // unchanged.
    if (!in.is_array() || in.size() != 2 || !in[0].is_number() || !in[1].is_number()) return false;
    out = {in[0].get<float>(), in[1].get<float>()};
    return true;
}

bool ReadSwipe(const Json& in, ScriptedSwipe& swipe, std::string& why) {
    // The comma expression stores the reason and returns false in one statement. A failure can
    // leave the swipe partly filled, so the caller must discard it.
    if (!in.is_object()) return why = "expected an object", false;
    auto frame = in.find("frame");
    if (frame == in.end() || !frame->is_number_integer() || frame->get<int>() < 0)
        return why = "\"frame\" must be a frame number of 0 or more", false;
    swipe.frame = frame->get<int>();
    auto vector = in.find("swipe");
    if (vector == in.end() || !ReadVector(*vector, swipe.swipe))
        return why = "\"swipe\" must be [x, y]", false;
    // The length and the start are optional: a missing key keeps the struct's default, but a key
    // that is present with a bad value rejects the entry.
    if (auto frames = in.find("frames"); frames != in.end()) {
        if (!frames->is_number_integer() || frames->get<int>() < 1 || frames->get<int>() > 600)
            return why = "\"frames\" must be a whole number from 1 to 600", false;
        swipe.frames = frames->get<int>();
    }
    if (auto start = in.find("start"); start != in.end()) {
        if (!ReadVector(*start, swipe.start)) return why = "\"start\" must be [x, y] in screen pixels", false;
        // Tells Begin to use the given point; otherwise the touch starts on the knife.
        swipe.useStart = true;
    }
    return true;
}

}  // namespace

bool ScriptedSwipeDriver::Load(const std::string& path, std::vector<ScriptedSwipe>& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return error = path + ": cannot be read", false;
    std::stringstream text;
    text << file.rdbuf();
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    Json data = Json::parse(text.str(), nullptr, false);
    if (data.is_discarded()) return error = path + ": not valid JSON", false;
    // A root that is not an object yields end(), so it meets the same check as a missing key.
    auto list = data.is_object() ? data.find("swipes") : data.end();
    if (list == data.end() || !list->is_array()) return error = path + ": needs a \"swipes\" array", false;
    // Entries are collected in a local list, so one bad entry rejects the whole file and leaves
    // the caller's list untouched.
    std::vector<ScriptedSwipe> read;
    for (size_t i = 0; i < list->size(); ++i) {
        ScriptedSwipe swipe;
        std::string why;
        if (!ReadSwipe((*list)[i], swipe, why)) {
            error = path + ": swipes[" + std::to_string(i) + "]: " + why;
            return false;
        }
        read.push_back(swipe);
    }
    // Poll looks only at the next swipe, so an early frame behind a later one would be held up.
    // The stable sort keeps file order for equal frames.
    std::stable_sort(read.begin(), read.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    out = std::move(read);
    return true;
}

ScriptedSwipeDriver* ScriptedSwipeDriver::RunScriptedSwipes(const std::string& path) {
    std::vector<ScriptedSwipe> swipes;
    std::string error;
    if (!Load(path, swipes, error)) {
        engine::Log::Error("[ScriptedSwipes] " + error);
        return nullptr;
    }
    auto* driver = engine::GameObject::Create("ScriptedSwipes")->AddComponent<ScriptedSwipeDriver>();
    // Neither Awake nor OnEnable reads the list, so it can be filled after the component is added.
    driver->swipes = std::move(swipes);
    engine::Log::Info("[ScriptedSwipes] " + std::to_string(driver->swipes.size()) + " swipes from " + path);
    return driver;
}

void ScriptedSwipeDriver::Awake() {
    if (!knifeController) knifeController = engine::FindObjectOfType<KnifeController>();
}

void ScriptedSwipeDriver::OnEnable() {
    engine::Input::AddSource(this);
}
void ScriptedSwipeDriver::OnDisable() {
    engine::Input::RemoveSource(this);
}
ScriptedSwipeDriver::~ScriptedSwipeDriver() {
    // Input was given a raw pointer, which must not outlast the driver. After a normal disable
    // this is a second removal.
    engine::Input::RemoveSource(this);
}

bool ScriptedSwipeDriver::KnifeReady() const {
    const Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    // PlayerInputSystem starts an aim only on a stuck knife, so a touch sent earlier would be
    // spent without a throw.
    return knife && knife->IsStucked() && !knife->IsLaunching();
}

Vector2 ScriptedSwipeDriver::ScreenPointOf(Vector3 world) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void ScriptedSwipeDriver::Begin(std::vector<InputEvent>& out) {
    const ScriptedSwipe& swipe = swipes[next];
    // The controller and knife are used unchecked because Poll calls this only right after
    // KnifeReady has found both.
    const Knife* knife = knifeController->GetKnife();
    const Vector2 screen = swipe.useStart ? swipe.start : ScreenPointOf(knife->transform()->position());
    const engine::Camera* camera = engine::Camera::main();
    // The start is kept as a world point, and every later move is measured from it.
    startWorld = camera ? Extensions::ScreenToWorldZeroPlane(*camera, Vector3(screen.x, screen.y, 0.0f))
                        : Vector3(screen.x, screen.y, 0.0f);
    lastScreen = screen;
    step = 0;
    out.push_back(InputEvent::Finger(InputEventType::TouchBegan, fingerId, screen));
}

void ScriptedSwipeDriver::Poll(std::vector<InputEvent>& out) {
    if (Finished()) return;
    const ScriptedSwipe& swipe = swipes[next];
    if (step < 0) {
        // The frame is the earliest start, not an exact one: a knife still in flight delays this
        // swipe and with it those behind it.
        if (engine::Time::frameCount >= swipe.frame && KnifeReady()) Begin(out);
        return;
    }
    ++step;
    // With 4 frames and a swipe of (2, 0), the moves land at 0.5, 1, 1.5 and 2 from the start, and
    // the fifth call releases.
    if (step <= swipe.frames) {
        // Aimed on the play plane with this frame's camera, so a view that moves while the
        // player aims does not bend the swipe.
        const float t = static_cast<float>(step) / static_cast<float>(swipe.frames);
        const Vector3 world = startWorld + Vector3(swipe.swipe.x, swipe.swipe.y, 0.0f) * t;
        lastScreen = ScreenPointOf(world);
        out.push_back(InputEvent::Finger(InputEventType::TouchMoved, fingerId, lastScreen));
        return;
    }
    // The release repeats the last move's screen point, so the finger does not shift as it lifts.
    out.push_back(InputEvent::Finger(InputEventType::TouchEnded, fingerId, lastScreen));
    step = -1;
    ++next;
}

void ScriptedSwipe::Reflect(engine::TypeBuilder<ScriptedSwipe>& t) {
    t.Field("frame", &ScriptedSwipe::frame)
        .Field("swipe", &ScriptedSwipe::swipe)
        .Field("frames", &ScriptedSwipe::frames)
        .Field("useStart", &ScriptedSwipe::useStart)
        .Field("start", &ScriptedSwipe::start);
}

void ScriptedSwipeDriver::Reflect(engine::TypeBuilder<ScriptedSwipeDriver>& t) {
    t.Base<engine::Behaviour>()
        .Field("swipes", &ScriptedSwipeDriver::swipes)
        .Field("fingerId", &ScriptedSwipeDriver::fingerId)
        .Inject("knifeController", &ScriptedSwipeDriver::knifeController);
}

REFLECT_TYPE(ScriptedSwipeDriver);
