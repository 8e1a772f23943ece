#pragma once
// A screen-sized canvas with the engine's event system, buttons on it, and touches scripted frame
// by frame, so the controls hear the pointer the way they do in the game.
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "game/ui/controls/UIEventSystem.h"
#include "tests/engine/ui/UITestSupport.h"

namespace controls_test {

using engine::Vector2;

class ControlsTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = MakeEventSystem();
        canvas = MakeCanvas();
    }

    // A component of type B on a 100 x 100 image centred at `center`, under `parent` (the canvas by default).
    template <class B>
    B* MakeControl(const std::string& name, Vector2 center, engine::Transform* parent = nullptr) {
        engine::Image* image = MakeImage(name, parent ? parent : T(canvas), center, {100, 100});
        return image->gameObject()->template AddComponent<B>();
    }

    // Pressed in the coming frame, released in the one after.
    void Tap(Vector2 at) {
        script.Next().Tap(at);
        Frames(2);
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::ScriptedInput script;
    std::vector<std::string> heard;
};

}  // namespace controls_test
