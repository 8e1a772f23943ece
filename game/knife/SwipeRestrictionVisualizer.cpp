/*
 * Draws a required swipe and reacts to how the player's own swipe compares with it. Init stores
 * the two world points and subscribes to the input source; progress events then switch the colour
 * and restart the hint's countdown, while a cancel event can shake the camera. Update runs the
 * countdown, and LateUpdate projects the stored points again each frame. Dispose ends the
 * subscriptions and returns the object to its pool, so Init has to run again before the next use.
 */
#include "game/knife/SwipeRestrictionVisualizer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundIds.h"
#include "game/core/DIContainer.h"
#include "game/knife/BaseInputSystem.h"
#include "game/knife/CameraController.h"
#include "game/ui/effects/MultipleGraphicsColor.h"
#include "game/ui/effects/RectransformsLine.h"

namespace {

// Moves a marker to a point of the interface in x and y, keeping its own depth.
void PlaceAt(engine::RectTransform* marker, engine::Vector3 ui) {
    if (!marker) return;
    const engine::Vector3 p = marker->position();
    marker->SetPosition({ui.x, ui.y, p.z});
}

}  // namespace

void SwipeRestrictionVisualizer::Init(BaseInputSystem* source, engine::Vector2 worldStart, engine::Vector2 worldEnd) {
    // Injection comes first because it can fill uiController, without which the Redraw below
    // places nothing.
    DIContainer::InjectProperties(this);
    inputSystem = source;
    SetColor(engine::Color::white());
    worldStartPos = worldStart;
    worldEndPos = worldEnd;
    SetHelper(false);
    // A second Init while shown must not leave two subscriptions behind.
    subscriptions.Clear();
    if (source) {
        subscriptions.Subscribe(source->InputCancelled, this, &SwipeRestrictionVisualizer::HandleInputCancel);
        subscriptions.Subscribe(source->InputProgress, this, &SwipeRestrictionVisualizer::HandleInputProgress);
    }
    currentState = false;
    // A zero countdown makes the hint show at the first Update, unless progress restarts it before
    // then.
    helperTimer = 0.0f;
    Redraw();
}

void SwipeRestrictionVisualizer::Dispose() {
    // Unsubscribing before the push keeps input events from reaching the object while it waits in
    // the pool.
    subscriptions.Clear();
    PushToPool();
}

void SwipeRestrictionVisualizer::Redraw() {
    const IWorldToUIPoint* ui = uiController.get();
    if (!ui) return;
    PlaceAt(startPoint.get(), ui->TransformPointFromWorldSpaceToUI({worldStartPos.x, worldStartPos.y, 0.0f}));
    PlaceAt(endPoint.get(), ui->TransformPointFromWorldSpaceToUI({worldEndPos.x, worldEndPos.y, 0.0f}));
    // The line comes last so that it is redrawn with both ends already in place.
    if (RectransformsLine* l = line.get()) l->Redraw();
}

void SwipeRestrictionVisualizer::HandleInputProgress(engine::Vector2 start, engine::Vector2 end) {
    BaseInputSystem* source = inputSystem.get();
    // Without a source the swipe counts as not matching.
    const bool correct = source && source->InputRestrictionSatisfied(start, end);
    // Arms the shake, so a cancel with no progress since the last shake leaves the camera still.
    shakeIfCancel = true;
    helperTimer = helperDelay;
    // Progress can arrive many times during one swipe; returning here keeps the sound to the
    // moments when the match begins.
    if (correct == currentState) return;
    currentState = correct;
    OnStateChanged(correct);
}

void SwipeRestrictionVisualizer::OnStateChanged(bool correct) {
    SetColor(correct ? successColor : engine::Color::white());
    if (correct) engine::AudioEngine::PostEvent(SoundIds::EVENTS::CORRECT_INPUT, gameObject());
}

void SwipeRestrictionVisualizer::HandleInputCancel(engine::Vector2, engine::Vector2) {
    SetColor(engine::Color::white());
    if (!shakeIfCancel) return;
    if (CameraController* camera = cameraController.get()) camera->Shake();
    shakeIfCancel = false;
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::CAMERA_SHAKE, gameObject());
}

void SwipeRestrictionVisualizer::Update() {
    // The test comes before the subtraction, so with helperDelay 1 and frames of 0.25 seconds the
    // hint stays hidden for four updates and shows on the fifth. Unscaled time keeps the countdown
    // running when the game's time scale is zero.
    SetHelper(helperTimer <= 0.0f);
    helperTimer -= engine::Time::unscaledDeltaTime;
}

void SwipeRestrictionVisualizer::LateUpdate() {
    Redraw();
}

void SwipeRestrictionVisualizer::SetColor(engine::Color color) {
    if (MultipleGraphicsColor* c = colorizer.get()) c->SetColor(color);
}

void SwipeRestrictionVisualizer::SetHelper(bool visible) {
    engine::GameObject* h = helper.get();
    // Update asks for a state every frame, so SetActive is called only when that state differs
    // from the present one.
    if (h && h->activeSelf() != visible) h->SetActive(visible);
}

void SwipeRestrictionVisualizer::Reflect(engine::TypeBuilder<SwipeRestrictionVisualizer>& t) {
    t.Base<PoolableBehaviour>()
        .Field("startPoint", &SwipeRestrictionVisualizer::startPoint)
        .Field("endPoint", &SwipeRestrictionVisualizer::endPoint)
        .Field("line", &SwipeRestrictionVisualizer::line)
        .Field("colorizer", &SwipeRestrictionVisualizer::colorizer)
        .Field("helper", &SwipeRestrictionVisualizer::helper)
        .Field("successColor", &SwipeRestrictionVisualizer::successColor)
        .Field("helperDelay", &SwipeRestrictionVisualizer::helperDelay)
        .Inject("uiController", &SwipeRestrictionVisualizer::uiController)
        .Inject("cameraController", &SwipeRestrictionVisualizer::cameraController);
}

REFLECT_TYPE(SwipeRestrictionVisualizer);
