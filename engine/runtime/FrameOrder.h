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
constexpr uint16_t FirstIn(FramePhase phase) {
    return static_cast<uint16_t>(static_cast<uint16_t>(phase) * kFramePhaseStride);
}
}  // namespace detail

// One entry per system, each with why it runs where it does.
enum class FrameOrder : uint16_t {
    // The devices' events become this frame's input state, for every reader after it.
    InputUpdate = detail::FirstIn(FramePhase::Input),
    // The UI's pointer events read the state InputUpdate made.
    UIEvents,

    // Steps the bodies and reports their contacts.
    PhysicsStep = detail::FirstIn(FramePhase::Physics),

    // This frame's poses first, for everything after.
    Animators = detail::FirstIn(FramePhase::Animation),
    // A sequence's signal sees this frame's poses.
    AnimationSequences,
    // Animators and sequences may move emitters or start effects.
    ParticleSystems,

    // The advertising network's callbacks: it starts with the services, before any scene operation.
    AdvertisingNetwork = detail::FirstIn(FramePhase::SceneLoading),
    // The first pending scene load or unload advances, so they keep their sequence.
    SceneOperations,

    // The knife cameras' culling boxes follow the cameras LateUpdate moved.
    WarplineCulling = detail::FirstIn(FramePhase::Render),
    // The pipeline culls with those boxes, before anything draws.
    RenderCulling,
    // The canvases build their meshes before the cameras draw.
    Canvases,
    // The backend draws the cameras, then the overlays.
    RenderFrame,
};

constexpr FramePhase PhaseOf(FrameOrder order) {
    return static_cast<FramePhase>(static_cast<uint16_t>(order) / detail::kFramePhaseStride);
}

}  // namespace engine
