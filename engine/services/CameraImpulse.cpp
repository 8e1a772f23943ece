/*
 * Keeps a list of running shakes and turns them into one offset for the camera. GenerateImpulse
 * stamps each with the game time, and after the noise stage the callback drops the ended ones,
 * then adds the sum of the rest to the position correction.
 */
#include "engine/services/CameraImpulse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/runtime/Time.h"

namespace engine {

REFLECT_TYPE(CameraImpulse);

void CameraImpulse::Reflect(TypeBuilder<CameraImpulse>& t) {
    t.Base<CameraExtension>()
        .Field("attackTime", &CameraImpulse::attackTime)
        .Field("sustainTime", &CameraImpulse::sustainTime)
        .Field("decayTime", &CameraImpulse::decayTime)
        .Field("frequency", &CameraImpulse::frequency);
}

void CameraImpulse::GenerateImpulse(Vector3 velocity) {
    // A handful at once is the most a game asks for; reserve so a frame does not allocate.
    if (impulses_.capacity() == 0) impulses_.reserve(8);
    impulses_.push_back({velocity, Time::time});
}

// With the default times, age 0.3 is halfway through the decay, so x is 0.5 and the strength 0.25.
// A zero attackTime skips the first branch, so nothing divides by zero.
float CameraImpulse::Envelope(float age) const {
    if (age < 0.0f || age > duration()) return 0.0f;
    if (age < attackTime) {
        const float x = age / attackTime;
        return x * x;
    }
    age -= attackTime;
    if (age <= sustainTime) return 1.0f;
    const float x = decayTime > 0.0f ? (age - sustainTime) / decayTime : 1.0f;
    return (1.0f - x) * (1.0f - x);
}

Vector3 CameraImpulse::CurrentOffset() const {
    Vector3 sum;
    for (const Impulse& impulse : impulses_) {
        // Subtracted as doubles and narrowed afterwards, so a long running time does not coarsen
        // the age.
        const float age = static_cast<float>(Time::time - impulse.startTime);
        sum += impulse.velocity * (Envelope(age) * std::cos(2.0f * Mathf::PI * frequency * age));
    }
    return sum;
}

void CameraImpulse::DropFinished() {
    const double now = Time::time;
    const float total = duration();
    std::erase_if(impulses_, [&](const Impulse& i) { return now - i.startTime > total; });
}

void CameraImpulse::PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) {
    if (stage != CameraStage::Noise) return;
    DropFinished();
    state.positionCorrection += CurrentOffset();
}

}  // namespace engine
