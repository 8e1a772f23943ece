#pragma once
// CameraImpulse: plays short shakes (impulses) on the virtual camera it sits on, as a
// position correction after the noise stage. An impulse swings back and forth along its
// velocity: it rises over attackTime, holds for sustainTime and dies away over decayTime;
// impulses that overlap add up. Ages run on game time.
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/services/CameraExtension.h"

namespace engine {

class CameraImpulse : public CameraExtension {
public:
    float attackTime = 0.0f;
    float sustainTime = 0.1f;
    float decayTime = 0.4f;
    float frequency = 12.0f;  // swings per second

    // Starts a shake whose first swing goes along velocity (world units).
    void GenerateImpulse(Vector3 velocity);
    // The sum of the running impulses now (world units).
    Vector3 CurrentOffset() const;
    int activeImpulseCount() const { return static_cast<int>(impulses_.size()); }
    float duration() const { return attackTime + sustainTime + decayTime; }
    // 0..1 strength of an impulse `age` seconds old.
    float Envelope(float age) const;

    void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                   float deltaTime) override;

    static void Reflect(TypeBuilder<CameraImpulse>& t);

protected:
    void OnDisable() override { impulses_.clear(); }

private:
    struct Impulse {
        Vector3 velocity;
        double startTime = 0.0;
    };
    void DropFinished();

    std::vector<Impulse> impulses_;
};

}  // namespace engine
