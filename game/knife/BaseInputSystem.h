#pragma once
// A source of swipe events; the touch input and the automatic thrower derive from it.
// A swipe is two points of the plane z = 0 in world units: where it started and where it is.
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"

class BaseInputSystem : public engine::Behaviour {
public:
    engine::Event<engine::Vector2, engine::Vector2> InputStarted;   // start = end
    engine::Event<engine::Vector2, engine::Vector2> InputProgress;  // moved or rested during a swipe
    engine::Event<engine::Vector2, engine::Vector2> InputEnded;     // released: a throw
    engine::Event<engine::Vector2, engine::Vector2> InputCancelled;
    engine::Event<engine::Vector2, engine::Vector2> InputRestrictionEnabled;  // a required swipe was set
    engine::Event<> InputRestrictionDisabled;                                 // the required swipe was made
    engine::Event<> InputDown;  // a single finger is held or moved, every such frame
    bool IsActive = false;      // input is accepted

    // Only a release close to this swipe (world units) throws, and then exactly this swipe.
    // A source that cannot be restricted ignores it and satisfies nothing.
    virtual void SetInputRestriction(engine::Vector2 /*targetInput*/) {}
    virtual bool InputRestrictionSatisfied(engine::Vector2 /*startPosition*/,
                                           engine::Vector2 /*endPosition*/) {
        return false;
    }

    static void Reflect(engine::TypeBuilder<BaseInputSystem>& t);

protected:
    void OnInputStart(engine::Vector2 start, engine::Vector2 end) { InputStarted.Raise(start, end); }
    void OnInputProgress(engine::Vector2 start, engine::Vector2 end) { InputProgress.Raise(start, end); }
    void OnInputEnd(engine::Vector2 start, engine::Vector2 end) { InputEnded.Raise(start, end); }
    void OnInputCancel(engine::Vector2 start, engine::Vector2 end) { InputCancelled.Raise(start, end); }
    void OnInputRestrictionEnabled(engine::Vector2 start, engine::Vector2 end) {
        InputRestrictionEnabled.Raise(start, end);
    }
    void OnInputRestrictionDisabled() { InputRestrictionDisabled.Raise(); }
    void OnInputDown() { InputDown.Raise(); }
};
