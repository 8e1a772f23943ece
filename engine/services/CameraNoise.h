#pragma once
// CameraNoise: the noise stage of a virtual camera: a steady hand-held wobble of the
// position along the camera's own axes, a sine per axis. Gains scale it at run time
// (amplitudeGain 0 stills it).
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/services/CameraState.h"

namespace engine {

class CameraNoise : public Component {
public:
    float amplitudeGain() const { return amplitudeGain_; }
    void SetAmplitudeGain(float gain) { amplitudeGain_ = gain; }
    float frequencyGain() const { return frequencyGain_; }
    void SetFrequencyGain(float gain) { frequencyGain_ = gain; }
    // World units of swing along the camera's x, y and z.
    Vector3 amplitude() const { return amplitude_; }
    void SetAmplitude(Vector3 amplitude) { amplitude_ = amplitude; }
    // Swings per second along each axis.
    Vector3 frequency() const { return frequency_; }
    void SetFrequency(Vector3 hertz) { frequency_ = hertz; }

    // The offset at the current noise time, in camera axes.
    Vector3 CurrentOffset() const;
    // Advances the noise time and adds the offset to the state's position correction.
    void MutateCameraState(CameraState& state, float deltaTime);

    static void Reflect(TypeBuilder<CameraNoise>& t);

private:
    float amplitudeGain_ = 1.0f;
    float frequencyGain_ = 1.0f;
    Vector3 amplitude_ = Vector3::zero();
    Vector3 frequency_ = Vector3::one();
    float time_ = 0.0f;
};

}  // namespace engine
