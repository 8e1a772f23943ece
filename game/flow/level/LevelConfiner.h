#pragma once
// Builds a level's camera confiner: a composite 2D collider made of the chunks' own 2D
// colliders, or of outlines traced along the ground of each chunk with ray casts, or of
// the level object's own collider.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/CompositeCollider2D.h"
#include "engine/runtime/GameObject.h"

class BaseGameLevel;
class LevelChunk;

class LevelConfiner {
public:
    struct GenerationOptions {
        float step = 0.5f;             // horizontal distance between two traced samples
        float heigthOffset = 15.0f;    // height added to each upper sample
        float rayOffset = 100.0f;      // ray origins above and below the anchor line; rays reach twice as far
        float sidesOffset = 2.0f;      // extra point beyond each end of a traced line
        float minStepDistance = 5.0f;  // thinning: nearest distance between kept points
        float maxStepDistance = 20.0f;  // thinning: farthest distance between kept points

        static void Reflect(engine::TypeBuilder<GenerationOptions>& t);
    };

    // From the chunks, in list order, on a composite added to colliderParent. A chunk without
    // a 2D polygon or box collider gets a polygon traced between its anchors; a chunk whose
    // trace finds no ground is left out. None for no list or an empty one.
    static engine::CompositeCollider2D* GenerateCompositeConfiner(engine::GameObject* colliderParent,
                                                                  const std::vector<LevelChunk*>* chunks,
                                                                  const GenerationOptions& options);
    // From the level object's own 2D polygon or box collider; none without one. The options
    // are not used.
    static engine::CompositeCollider2D* GenerateCompositeConfiner(const BaseGameLevel* level,
                                                                  const GenerationOptions& options);
    // The closed outline of the ground between two points (z ignored): along the top left to
    // right, then along the bottom right to left. Empty, with a warning, when either the
    // downward or the upward rays hit nothing.
    static std::vector<engine::Vector2> TraceWorld(engine::Vector3 start, engine::Vector3 end,
                                                   const GenerationOptions& options);
    static engine::CompositeCollider2D* CreateCompositeCollider(engine::GameObject* object);

private:
    static engine::Collider2D* ChunkCollider(LevelChunk& chunk, const GenerationOptions& options);
    // The composite merges colliders of its own tree; others are copied in as its paths.
    static void AddToComposite(engine::CompositeCollider2D& composite, const engine::Collider2D& collider,
                               std::vector<std::vector<engine::Vector2>>& paths);
    static void ExtendEnds(std::vector<engine::Vector2>& line, float sidesOffset);
};
