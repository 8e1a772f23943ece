#pragma once
// A world for tween tests: curve assets kept for the test, frames with chosen real and game steps.
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/runtime/Time.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "tests/support/TestWorld.h"

namespace tween_test {

class TweenTestWorld : public testing_support::TestWorld {
protected:
    // A straight curve from (0, from) to (seconds, to), kept alive for the test.
    AnimationCurveScriptableObject* Curve(float seconds, float from = 0.0f, float to = 1.0f) {
        auto asset = std::make_unique<AnimationCurveScriptableObject>();
        asset->Value = seconds > 0.0f ? engine::AnimationCurve::Linear(0.0f, from, seconds, to)
                                      : engine::AnimationCurve({{0.0f, to}});
        curves.push_back(std::move(asset));
        return curves.back().get();
    }
    // Frames with the game paused: game time stands still, real time goes on.
    static void PausedFrames(int n, float realDelta = 1.0f / 60.0f) {
        engine::Time::timeScale = 0.0f;
        Frames(n, realDelta);
    }

    std::vector<std::unique_ptr<AnimationCurveScriptableObject>> curves;
};

}  // namespace tween_test
