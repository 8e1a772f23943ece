/*
 * Moves a cart by steps when knives stick in its button. Awake subscribes to the button's
 * collisions and stores the body's start position; each sticking hit then starts two routines side
 * by side, one for the button's press and release and one for the cart's step. Both need the frame
 * loop to go on, and the references they use may be unset.
 */
#include "game/world/objects/platforms/HandCar.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "game/audio/SoundIds.h"
#include "game/core/CurveUtils.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/objects/platforms/TargetStep.h"

using engine::Vector3;

void HandCar::Awake() {
    if (CollisionObject* button = pushButton.get())
        button->Collided.Subscribe(this, &HandCar::HandleKnifeCollision);
    if (engine::RigidBody* body = rigidbody.get()) {
        // Taken once, so the target, an offset from this point, stays put while the cart moves.
        const Vector3 p = body->position();
        worldStartPos = {p.x, p.y};
    }
}

void HandCar::HandleKnifeCollision(CollisionInfo info) {
    // A knife that bounces off does not count as a push.
    if (!info.isStucked) return;
    // Two press routines would both write the button's position. The new one starts from wherever
    // the button is now, so a quick second hit does not make it jump.
    StopRoutine(buttonMoveRoutine);
    buttonMoveRoutine = StartRoutine(ButtonMoveRoutine());
    StartRoutine(MoveRoitine(moveValue));
}

engine::Routine HandCar::MoveRoitine(float moveDelta) {
    engine::RigidBody* body = rigidbody.get();
    if (!body) co_return;
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::HANDCAR_MOVE, gameObject());
    const Vector3 target(worldStartPos.x + targetPos.x, worldStartPos.y + targetPos.y, 0.0f);
    // The direction is the whole way left to the target, measured before the step begins.
    PlayMoveEffect(target - body->position());
    co_await TargetStep::Run(rigidbody, TargetStep::Towards(*body, worldStartPos + targetPos, moveDelta),
                             &moveCurve, moveSpeed);
}

void HandCar::PlayMoveEffect(Vector3 d) {
    // The sign is relative to the cart's own right: for a cart turned half round, right is (-1, 0,
    // 0), and a way of (3, 0, 0) gives -3 and the left effect.
    const float dot = Vector3::Dot(transform()->right(), d);
    if (dot > 0.0f) {
        if (engine::ParticleSystem* effect = moveRightEffect.get()) effect->Play();
    } else if (dot < 0.0f) {
        if (engine::ParticleSystem* effect = moveLeftEffect.get()) effect->Play();
    }
}

engine::Routine HandCar::ButtonMoveRoutine() {
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::HANDCAR_BUTTONPUSH, gameObject());
    engine::Transform* button = buttonRoot.get();
    if (!button) co_return;
    co_await PressTo(button->localPosition(), buttonDownPos, buttonDownSpeed);
    // Begins exactly where the press ended, since PressTo finishes by setting its end position.
    co_await PressTo(buttonDownPos, buttonUpPos, buttonUpSpeed);
}

engine::Routine HandCar::PressTo(Vector3 from, Vector3 to, float speed) {
    float p = 0.0f;
    // Without a speed the button jumps to its end rather than waiting forever.
    while (speed > 0.0f && p <= 1.0f) {
        // Progress grows by speed each second, so speed 2 takes about half a second. The last step
        // can pass 1, hence the clamp on the eased value.
        p += engine::Time::deltaTime * speed;
        // Looked up anew each frame, because the button may be gone after a wait.
        if (engine::Transform* button = buttonRoot.get())
            button->SetLocalPosition(
                Vector3::LerpUnclamped(from, to, std::clamp(CurveUtils::EaseInOutZeroOne(p), 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    // Sets the exact end, whatever the last frame's progress was.
    if (engine::Transform* button = buttonRoot.get()) button->SetLocalPosition(to);
}

void HandCar::Reflect(engine::TypeBuilder<HandCar>& t) {
    t.Base<engine::Behaviour>()
        .Field("buttonDownSpeed", &HandCar::buttonDownSpeed)
        .Field("buttonUpSpeed", &HandCar::buttonUpSpeed)
        .Field("buttonUpPos", &HandCar::buttonUpPos)
        .Field("buttonDownPos", &HandCar::buttonDownPos)
        .Field("moveValue", &HandCar::moveValue)
        .Field("moveSpeed", &HandCar::moveSpeed)
        .Field("moveCurve", &HandCar::moveCurve)
        .Field("buttonRoot", &HandCar::buttonRoot)
        .Field("pushButton", &HandCar::pushButton)
        .Field("targetPos", &HandCar::targetPos)
        .Field("rigidbody", &HandCar::rigidbody)
        .Field("moveRightEffect", &HandCar::moveRightEffect)
        .Field("moveLeftEffect", &HandCar::moveLeftEffect);
}

REFLECT_TYPE(HandCar);
