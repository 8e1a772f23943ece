#pragma once
// A headless world for trying throws: several copies (contexts) of a piece of level laid out
// on a grid far enough apart that they never meet, each with its own knife, so one simulation
// tries a swipe in every context at once (knives never collide with knives). Positions are
// reported in each context's own frame. A context is a chunk at one difficulty, as the last
// chunk or not, or a fixed level with some of its targets already killed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/GameObject.h"

class AnimationCurveScriptableObject;
class DamagableObject;
class Knife;
class KnifeData;

// A knife at rest, relative to the object it rests on (a path below the context's root).
struct RestPose {
    std::string surface;
    bool placed = false;             // put there as a respawn puts it (by the point alone)
    engine::Vector3 pointPosition;   // the point data, in the surface's space
    engine::Vector3 pointNormal{0, 1, 0};
    engine::Vector3 knifePosition;   // the knife itself, in the surface's space (stuck only)
    engine::Quaternion knifeRotation = engine::Quaternion::identity();
    engine::Vector3 contactPosition;  // where the knife met the surface, in its space (stuck only)
};

// How one throw ended in one context.
struct ThrowOutcome {
    bool reacted = false;       // the knife stuck or failed before the time limit
    bool stuck = false;
    bool bounced = false;       // its first contact did not stick
    bool damaged = false;       // it hit something that hurts it
    bool outOfBounds = false;   // it left the context's play area in flight
    bool stuckInTarget = false; // it stuck into something alive that takes damage
    bool targetKilled = false;  // and that killed it
    float targetX = 0.0f;       // where that target stands, in the context's frame
    std::string surface;        // where it stuck (path below the context's root)
    engine::Vector2 contact;    // where it stuck, in the context's frame
    float angle = 0.0f;         // the knife's rotation about z once at rest (degrees)
    RestPose rest;
};

struct LabBounds {
    float minX = -1e9f, maxX = 1e9f, minY = -1e9f, maxY = 1e9f;
};

class ThrowLab {
public:
    struct Context {
        std::string label;
        engine::Ref<engine::GameObject> root;
        engine::Ref<Knife> knife;
        engine::Vector3 origin;  // where the context's frame sits in the lab
        LabBounds bounds;  // in the context's frame
        std::vector<engine::Ref<DamagableObject>> liveTargets;  // alive at the start of each throw
    };

    // Loads the knife's data and the swipe-force curve; false when either is missing.
    bool Init(const std::string& knifeDataPath, const std::string& forceCurvePath);

    // A new empty context; its root sits at the next free cell of the grid.
    int AddContext(const std::string& label, const LabBounds& bounds);
    Context& At(int context) { return contexts[static_cast<size_t>(context)]; }
    int Count() const { return static_cast<int>(contexts.size()); }
    // Call once the context is built: every damageable object below the root is brought back
    // to life before each throw, and the looks are dropped (they only cost time here).
    void Finish(int context);

    // The swipe (world units, as the touch input reports it) turned into the throw force.
    engine::Vector3 ForceOf(engine::Vector2 swipe) const;

    // Puts each listed context's knife at the pose, throws it with the swipe and simulates
    // until every knife has reacted (and rested) or the time limit has passed.
    std::vector<ThrowOutcome> Throw(const RestPose& from, engine::Vector2 swipe, const std::vector<int>& which);

    // The knife's place and angle as the automatic thrower sees them before a throw.
    engine::Vector2 BotPosition(int context, const RestPose& pose);
    float BotAngle(int context, const RestPose& pose);

    // The path of a transform below the context's root ("" when it is not below it).
    std::string PathOf(int context, const engine::Transform* t) const;
    engine::Transform* Find(int context, const std::string& path) const;

    static constexpr float FLIGHT_LIMIT = 4.0f;  // seconds: the level respawns a longer flight
    static constexpr float REST_TIME = 0.2f;     // seconds after a stick: its inertia has settled
    // Grid cells: wider and taller than any level piece; the grid is centred on the origin
    // so that coordinates stay small.
    static constexpr float CELL_WIDTH = 48.0f;
    static constexpr float CELL_HEIGHT = 72.0f;
    static constexpr int GRID_COLUMNS = 8;

private:
    bool Place(Context& c, const RestPose& pose);
    void ReviveTargets(Context& c);

    std::vector<Context> contexts;
    engine::Ref<KnifeData> knifeData;
    engine::Ref<AnimationCurveScriptableObject> forceCurve;
};
