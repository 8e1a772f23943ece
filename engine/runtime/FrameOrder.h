#pragma once
// Where each engine system runs in the frame: the phase, and its place among the phase's
// systems. Player runs a phase's systems in the order of this list, whatever the order they
// were added in; two systems added at the same entry run in the order they were added.
#include <cstdint>

namespace engine {

// The frame's phases, in the order Player runs them (Player.h tells what runs between them).
enum class FramePhase : uint8_t { Input, Physics, Animation, SceneLoading, Render, EndOfFrame };

namespace detail {
// An entry's value holds its phase above the stride and its place in the phase below it.
inline constexpr uint16_t kFramePhaseStride = 0x100;
constexpr uint16_t FirstIn(FramePhase phase) { return static_cast<uint16_t>(static_cast<uint16_t>(phase) * kFramePhaseStride); }
}  // namespace detail

enum class FrameOrder : uint16_t {
    // Input
    InputUpdate = detail::FirstIn(FramePhase::Input),  // the devices' events become this frame's state, for every reader after it
    UIEvents,                                          // the UI's pointer events read the state InputUpdate made

    // Physics
    PhysicsStep = detail::FirstIn(FramePhase::Physics),  // steps the bodies and reports their contacts

    // Animation
    Animators = detail::FirstIn(FramePhase::Animation),  // poses of this frame first, for everything after
    AnimationSequences,                                  // a sequence's signal sees this frame's poses
    ParticleSystems,                                     // animators and sequences may move emitters or start effects

    // Scene loading
    AdvertisingNetwork = detail::FirstIn(FramePhase::SceneLoading),  // the advertising network's callbacks, started with the services before any scene operation
    SceneOperations,                                                 // the first pending scene load or unload advances, so they keep their sequence

    // Render
    WarplineCulling = detail::FirstIn(FramePhase::Render),  // the knife cameras' culling boxes follow the cameras LateUpdate moved
    RenderCulling,                                          // the pipeline culls with those boxes, before anything draws
    Canvases,                                               // the canvases build their meshes before the cameras draw
    RenderFrame,                                            // the backend draws the cameras, then the overlays
};

constexpr FramePhase PhaseOf(FrameOrder order) {
    return static_cast<FramePhase>(static_cast<uint16_t>(order) / detail::kFramePhaseStride);
}

}  // namespace engine
