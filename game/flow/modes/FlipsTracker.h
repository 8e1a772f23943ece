#pragma once
// Counts the full turns of the knife in its current flight, from the throw to its next
// contact (stuck or not).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SubscriptionList.h"
#include "engine/core/Vector2.h"
#include "game/knife/KnifeController.h"
#include "game/world/objects/CollisionInfo.h"

class Knife;

class FlipsTracker {
public:
    engine::Event<Knife*, int> Flipped;  // knife, flips so far in this flight

    explicit FlipsTracker(KnifeController* controller);
    void Dispose();

    void StartTracking(Knife* knife, engine::Vector2 force, float signedSpin);
    void StopTracking(const CollisionInfo& info);
    // Adds the turn made since the last call; raises Flipped when a turn completes.
    void Update();

    int Flips() const { return flips; }
    void SetFlips(int value) { flips = value; }
    bool IsTracking() const { return isTracking; }

private:
    engine::Ref<KnifeController> controller;
    engine::SubscriptionList subscriptions;
    bool isTracking = false;
    float lastRotationZ = 0.0f;
    float rotation = 0.0f;
    int lastFlipsCount = 0;
    int flips = 0;
};
