/*
 * Turns a list of chunks into one composite collider around the level. Each chunk supplies its own
 * 2D collider or, failing that, an outline sampled with 3D ray casts, whose upper and lower lines
 * are extended, thinned and joined into a ring. Shapes are worked out in world space and converted
 * to the space of the object that holds them. The paths of the whole list are gathered first and
 * set on the composite together.
 */
#include "game/flow/level/LevelConfiner.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "game/core/Extensions.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/flow/level/LevelChunk.h"

using engine::Vector2;
using engine::Vector3;

void LevelConfiner::GenerationOptions::Reflect(engine::TypeBuilder<GenerationOptions>& t) {
    t.Field("step", &GenerationOptions::step)
        .Field("heigthOffset", &GenerationOptions::heigthOffset)
        .Field("rayOffset", &GenerationOptions::rayOffset)
        .Field("sidesOffset", &GenerationOptions::sidesOffset)
        .Field("minStepDistance", &GenerationOptions::minStepDistance)
        .Field("maxStepDistance", &GenerationOptions::maxStepDistance);
}

engine::CompositeCollider2D* LevelConfiner::CreateCompositeCollider(engine::GameObject* object) {
    return object->AddComponent<engine::CompositeCollider2D>();
}

engine::CompositeCollider2D* LevelConfiner::GenerateCompositeConfiner(engine::GameObject* colliderParent,
                                                                      const std::vector<LevelChunk*>* chunks,
                                                                      const GenerationOptions& options) {
    // Tested before the composite is added, so a call with nothing to enclose leaves the parent
    // unchanged.
    if (!chunks || chunks->empty() || !colliderParent) return nullptr;
    engine::CompositeCollider2D* composite = CreateCompositeCollider(colliderParent);
    std::vector<std::vector<Vector2>> paths;
    for (LevelChunk* chunk : *chunks) {
        const engine::Collider2D* collider = chunk ? ChunkCollider(*chunk, options) : nullptr;
        if (collider) AddToComposite(*composite, *collider, paths);
    }
    // The list is empty when the colliders found all lie under the composite's own object, or when
    // no chunk gave one; the composite is returned either way.
    if (!paths.empty()) composite->SetPaths(std::move(paths));
    return composite;
}

engine::CompositeCollider2D* LevelConfiner::GenerateCompositeConfiner(const BaseGameLevel* level,
                                                                      const GenerationOptions&) {
    if (!level) return nullptr;
    engine::GameObject* object = level->gameObject();
    const bool hasCollider =
        object->GetComponent<engine::PolygonCollider2D>() || object->GetComponent<engine::BoxCollider2D>();
    // The composite merges the colliders of its own object.
    return hasCollider ? CreateCompositeCollider(object) : nullptr;
}

// A polygon wins over a box, and only a chunk with neither is traced. The traced polygon is added
// to the chunk itself, so a later call finds it at the first test and does not trace again, even
// with other options.
engine::Collider2D* LevelConfiner::ChunkCollider(LevelChunk& chunk, const GenerationOptions& options) {
    if (auto* polygon = chunk.GetComponent<engine::PolygonCollider2D>()) return polygon;
    if (auto* box = chunk.GetComponent<engine::BoxCollider2D>()) return box;
    const std::vector<Vector2> outline =
        TraceWorld(chunk.LeftWorldAnchor(), chunk.RightWorldAnchor(), options);
    if (outline.empty()) return nullptr;
    std::vector<Vector2> local;
    local.reserve(outline.size());
    const engine::Transform* frame = chunk.transform();
    // The trace is in world space but a collider path is in its object's space: for an unrotated,
    // unscaled chunk at x 40, a traced x of 45 becomes 5.
    for (Vector2 p : outline) local.push_back(Vector2(frame->InverseTransformPoint(Vector3(p.x, p.y, 0.0f))));
    auto* traced = chunk.gameObject()->AddComponent<engine::PolygonCollider2D>();
    traced->SetPath(0, std::move(local));
    return traced;
}

void LevelConfiner::AddToComposite(engine::CompositeCollider2D& composite, const engine::Collider2D& collider,
                                   std::vector<std::vector<Vector2>>& paths) {
    const engine::Transform* frame = composite.transform();
    // A collider in the composite's own tree is merged from there; copying its rings as well would
    // enter the same shape twice.
    if (collider.transform()->IsChildOf(frame)) return;
    for (const auto& ring : collider.worldShape().rings()) {
        std::vector<Vector2> path;
        path.reserve(ring.size());
        for (Vector2 p : ring) path.push_back(Vector2(frame->InverseTransformPoint(Vector3(p.x, p.y, 0.0f))));
        paths.push_back(std::move(path));
    }
}

std::vector<Vector2> LevelConfiner::TraceWorld(Vector3 start, Vector3 end, const GenerationOptions& options) {
    // Written as a negation so that NaN is refused along with zero and negative steps. With a step
    // of 0 the loop below would never reach end.x.
    if (!(options.step > 0.0f)) {
        engine::Log::Warning(
            engine::Format("[LevelConfiner] trace step {0} is not positive; nothing traced", options.step));
        return {};
    }
    std::vector<Vector2> upper, lower;
    // With rayOffset 100 and start.y 0, the downward ray runs from y 100 to -100 and the upward
    // ray covers the same span the other way.
    const float reach = 2.0f * options.rayOffset;
    engine::RaycastHit hit;
    // Both anchors are left out: from x 0 to 2 with step 0.5 the samples are 0.5, 1 and 1.5, and a
    // chunk no wider than one step gives none. Ray heights go by start.y all along, even where
    // end.y differs.
    for (float x = start.x + options.step; x < end.x; x += options.step) {
        if (engine::Physics::Raycast(Vector3(x, start.y + options.rayOffset, 0.0f), Vector3::down(), hit,
                                     reach, engine::Physics::DefaultRaycastLayers,
                                     engine::QueryTriggerInteraction::Ignore))
            upper.push_back(Vector2(hit.point.x, hit.point.y + options.heigthOffset));
        if (engine::Physics::Raycast(Vector3(x, start.y - options.rayOffset, 0.0f), Vector3::up(), hit, reach,
                                     engine::Physics::DefaultRaycastLayers,
                                     engine::QueryTriggerInteraction::Ignore))
            lower.push_back(Vector2(hit.point.x, hit.point.y));
    }
    if (upper.empty() || lower.empty()) {
        // Without a first and a last point there are no ends to extend and no outline to close.
        engine::Log::Warning(engine::Format(
            "[LevelConfiner] no ground traced between x {0} and {1}; the chunk is left out of the confiner",
            start.x, end.x));
        return {};
    }
    // The samples stop short of the anchors, and this carries the outline past them so that
    // neighbouring chunks overlap: with an offset of 2, a line from 0.5 to 1.5 becomes -1.5 to
    // 3.5.
    ExtendEnds(upper, options.sidesOffset);
    ExtendEnds(lower, options.sidesOffset);
    // Both lines were sampled left to right. Reversed, the lower one carries on from the right end
    // of the upper one; otherwise the joined ring would cross itself.
    std::reverse(lower.begin(), lower.end());
    // Each line is thinned separately, before joining, and is used unthinned when OptimizeLine
    // gives no value.
    std::vector<Vector2> outline =
        Extensions::OptimizeLine(&upper, options.minStepDistance, options.maxStepDistance).value_or(upper);
    const std::vector<Vector2> bottom =
        Extensions::OptimizeLine(&lower, options.minStepDistance, options.maxStepDistance).value_or(lower);
    outline.insert(outline.end(), bottom.begin(), bottom.end());
    return outline;
}

void LevelConfiner::ExtendEnds(std::vector<Vector2>& line, float sidesOffset) {
    // The line must not be empty. The ends are copied rather than referenced because push_back may
    // move the vector's storage.
    const Vector2 first = line.front(), last = line.back();
    line.push_back(Vector2(last.x + sidesOffset, last.y));
    line.insert(line.begin(), Vector2(first.x - sidesOffset, first.y));
}
