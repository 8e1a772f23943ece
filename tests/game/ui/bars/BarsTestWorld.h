#pragma once
// A world for bar tests: sliders and labels on fresh objects, frames with the game paused.
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace bars_test {

class BarsTestWorld : public testing_support::TestWorld {
protected:
    static engine::Slider* MakeSlider(float max = 1.0f) {
        auto* slider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
        slider->SetMaxValue(max);
        return slider;
    }
    static engine::Text* MakeLabel(int fontSize = 14) {
        auto* text = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        text->SetFontSize(fontSize);
        return text;
    }
    // A component on an object made inactive first, so its fields are set before it wakes.
    template <class T>
    static T* MakeInactive(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    // Frames with the game paused: game time stands still, real time goes on.
    static void PausedFrames(int n, float realDelta = 1.0f / 60.0f) {
        engine::Time::timeScale = 0.0f;
        Frames(n, realDelta);
    }
};

}  // namespace bars_test
