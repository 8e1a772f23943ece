/*
 * Tries one swipe in many separate copies of a level piece at once and reports how the knife ended
 * in each. Init comes first, then AddContext makes an empty cell with its own knife, the caller
 * builds the level below that cell's root, Finish records the living targets, and Throw can then
 * be repeated. Contexts share one simulated world, so a frame stepped for one steps them all. A
 * rest found by one throw is stored by surface path and in the surface's space, so it can be the
 * start of a later throw.
 */
#include "tools/bot_train/ThrowLab.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/knife/Knife.h"
#include "game/progression/data/KnifeData.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/geometry/CustomPivot.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/objects/IDamagable.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Rounds to the nearest whole frame, because the float quotient can fall just under it: 0.2 s
// gives about 12, plus 0.5, cut to 12.
int Frames(float seconds) {
    return static_cast<int>(seconds / FRAME + 0.5f);
}

// Everything one knife did during one throw.
struct Watch {
    std::vector<CollisionInfo> reactions;
    bool bounced = false;  // a contact that did not stick, even one the knife forgave
    bool damaged = false;
    bool outOfBounds = false;
    engine::SubscriptionId reactionId = 0;
    engine::SubscriptionId contactId = 0;
    engine::SubscriptionId damageId = 0;
};

}  // namespace

// Has to succeed before AddContext, which instantiates the prefab, and before ForceOf, which reads
// the curve.
bool ThrowLab::Init(const std::string& knifeDataPath, const std::string& forceCurvePath) {
    knifeData = engine::Assets::Load<KnifeData>(knifeDataPath);
    forceCurve = engine::Assets::Load<AnimationCurveScriptableObject>(forceCurvePath);
    if (!knifeData || !knifeData->Prefab() || !forceCurve) {
        engine::Log::Error("train-bot: the knife " + knifeDataPath + " or the curve " + forceCurvePath +
                           " could not be loaded");
        return false;
    }
    return true;
}

int ThrowLab::AddContext(const std::string& label, const LabBounds& bounds) {
    Context c;
    c.label = label;
    const int index = static_cast<int>(contexts.size());
    // Fills rows of eight from the lower left: context 0 gets column -4 and row -3, so its origin
    // is (-192, -216); context 12 gets column 0 and row -2, so (0, -144).
    const int column = index % GRID_COLUMNS - GRID_COLUMNS / 2;
    const int row = index / GRID_COLUMNS - 3;
    c.origin = {CELL_WIDTH * static_cast<float>(column), CELL_HEIGHT * static_cast<float>(row), 0.0f};
    c.bounds = bounds;
    c.root = engine::GameObject::Create("Context " + label);
    c.root->transform()->SetPosition(c.origin);
    engine::GameObject* knifeObject = engine::Instantiate(knifeData->Prefab());
    knifeObject->transform()->SetPosition(c.origin + Vector3(0, -30, 0));
    c.knife = knifeObject->GetComponent<Knife>();
    c.knife->Init(knifeData.get());
    // Growing the vector can move its elements, so a reference from At must not be kept across a
    // call to AddContext.
    contexts.push_back(std::move(c));
    return static_cast<int>(contexts.size()) - 1;
}

void ThrowLab::Finish(int context) {
    Context& c = At(context);
    c.liveTargets.clear();
    // Targets that are switched off at this moment are left out and so are not revived by Throw:
    // whoever builds the context has to switch them off before this call.
    for (DamagableObject* d : c.root->GetComponentsInChildren<DamagableObject>())
        if (d->gameObject()->activeInHierarchy()) c.liveTargets.emplace_back(d);
    for (engine::MeshRenderer* m : c.root->GetComponentsInChildren<engine::MeshRenderer>(true))
        engine::World::Get().DestroyImmediate(m);
    for (engine::MeshFilter* m : c.root->GetComponentsInChildren<engine::MeshFilter>(true))
        engine::World::Get().DestroyImmediate(m);
}

Vector3 ThrowLab::ForceOf(Vector2 swipe) const {
    // The curve sets the strength and the swipe the direction: for (0.3, 0.4) the length is 0.5,
    // and if the curve gives 10 there, the force is (6, 8, 0).
    const float f = forceCurve->Evaluate(swipe.magnitude());
    const Vector2 dir = swipe.normalized();
    return {f * dir.x, f * dir.y, 0.0f};  // the knife's mass is 1
}

// Walks up from t and puts each name in front. Running out of parents before the root gives "",
// and so does the root itself. The result does not name the context, so the same path can be
// looked up in another copy.
std::string ThrowLab::PathOf(int context, const engine::Transform* t) const {
    const engine::Transform* root = contexts[static_cast<size_t>(context)].root->transform();
    std::string path;
    for (; t && t != root; t = t->parent()) path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return t == root ? path : std::string();
}

engine::Transform* ThrowLab::Find(int context, const std::string& path) const {
    return contexts[static_cast<size_t>(context)].root->transform()->Find(path);
}

bool ThrowLab::Place(Context& c, const RestPose& pose) {
    engine::Transform* surface = c.root->transform()->Find(pose.surface);
    // The pose may have been found in another context; here its surface can be missing or switched
    // off, and Throw then leaves this context's outcome at its defaults.
    if (!surface || !surface->gameObject()->activeInHierarchy()) return false;
    auto point = std::make_shared<TransformPointData>();
    point->trans = surface;
    point->localPos = pose.pointPosition;
    point->localNormal = pose.pointNormal;
    Knife* knife = c.knife.get();
    knife->PlaceTo(point);
    // PlaceTo works from the point alone, so a knife that was stuck gets its exact stored position
    // and rotation afterwards; the other order would lose them.
    if (!pose.placed) {
        knife->transform()->SetPosition(surface->TransformPoint(pose.knifePosition));
        knife->transform()->SetRotation(surface->rotation() * pose.knifeRotation);
    }
    return true;
}

void ThrowLab::ReviveTargets(Context& c) {
    for (const auto& target : c.liveTargets) {
        if (!target) continue;
        if (!target->gameObject()->activeSelf()) target->gameObject()->SetActive(true);
        else target->SetHealth(target->MaxHealth());
    }
}

Vector2 ThrowLab::BotPosition(int context, const RestPose& pose) {
    Context& c = At(context);
    engine::Transform* surface = c.root->transform()->Find(pose.surface);
    if (!surface) return {};
    Vector3 world;
    if (pose.placed) {
        // As the thrower reads a placement: the point's object, or that object's pivot.
        const CustomPivot* pivot = surface->gameObject()->GetComponent<CustomPivot>();
        world = pivot ? pivot->Position() : surface->position();
    } else {
        world = surface->TransformPoint(pose.contactPosition);
    }
    return {world.x - c.origin.x, world.y - c.origin.y};
}

// Moves the knife to the pose to read the angle, so it must not be called during a throw. 0 also
// comes back when the pose cannot be set up here.
float ThrowLab::BotAngle(int context, const RestPose& pose) {
    Context& c = At(context);
    if (!Place(c, pose)) return 0.0f;
    return c.knife->transform()->eulerAngles().z;
}

std::vector<ThrowOutcome> ThrowLab::Throw(const RestPose& from, Vector2 swipe, const std::vector<int>& which) {
    std::vector<ThrowOutcome> out(which.size());
    // Sized once and not grown afterwards: the handlers below hold references to its elements
    // until they are unsubscribed.
    std::vector<Watch> watches(which.size());
    std::vector<bool> placed(which.size(), false);
    for (size_t i = 0; i < which.size(); ++i) {
        Context& c = At(which[i]);
        // Revived before placing, since the pose may rest on a target that an earlier throw
        // switched off, and Place refuses an inactive surface.
        ReviveTargets(c);
        placed[i] = Place(c, from);
    }
    // Lets the revived targets and placed knives settle before the throw. The handlers are
    // attached later, so contacts during these two frames are not counted.
    engine::Player::Get().RunFrames(2, FRAME);

    const Vector3 force = ForceOf(swipe);
    for (size_t i = 0; i < which.size(); ++i) {
        if (!placed[i]) continue;
        Knife* knife = At(which[i]).knife.get();
        Watch& w = watches[i];
        w.reactionId = knife->ReactedToCollision.Subscribe([&w](const CollisionInfo& info) { w.reactions.push_back(info); });
        w.damageId = knife->Damaged.Subscribe([&w](int, bool) { w.damaged = true; });
        // A bounce the knife forgives (it may stick further on) is no swipe to rely on.
        w.contactId = knife->Collided.Subscribe([&w](const CollisionInfo& info) {
            // Once a reaction is recorded, later contacts no longer count as a bounce. Before
            // that, one is enough to reject the throw, even if the knife sticks a moment later.
            if (!info.isStucked && w.reactions.empty()) w.bounced = true;
        });
        knife->Throw(force, Vector3::forward());
    }
    auto settled = [&] {
        for (size_t i = 0; i < which.size(); ++i)
            if (placed[i] && watches[i].reactions.empty() && !watches[i].outOfBounds && !watches[i].bounced)
                return false;
        return true;
    };
    const int limit = Frames(FLIGHT_LIMIT);
    for (int frame = 0; frame < limit && !settled(); ++frame) {
        engine::Player::Get().Step(FRAME);
        for (size_t i = 0; i < which.size(); ++i) {
            Context& c = At(which[i]);
            if (!placed[i] || !watches[i].reactions.empty()) continue;
            const Vector3 p = c.knife->transform()->position() - c.origin;
            const LabBounds& b = c.bounds;
            if (p.x < b.minX || p.x > b.maxX || p.y < b.minY || p.y > b.maxY) {
                // Lost: parked, so that it cannot fall into another context.
                watches[i].outOfBounds = true;
                c.knife->rigidbody->SetIsKinematic(true);
                c.knife->transform()->SetPosition(c.origin + Vector3(0, -30, 0));
            }
        }
    }
    // Time to rest (the stick's inertia) and, for a killed target, to fall and land again.
    bool anyStuck = false;
    // True for any recorded reaction, a failed one included. The handlers stay attached through
    // the frames that follow, so a second landing is still recorded.
    for (size_t i = 0; i < which.size(); ++i) anyStuck = anyStuck || (placed[i] && !watches[i].reactions.empty());
    if (anyStuck) engine::Player::Get().RunFrames(Frames(REST_TIME), FRAME);
    // Holds while a knife has stuck in a target that is now dead and has not reacted a second
    // time.
    auto falling = [&](size_t i) {
        const Watch& w = watches[i];
        if (!placed[i] || w.reactions.size() != 1 || !w.reactions.front().isStucked) return false;
        const CollisionInfo& first = w.reactions.front();
        const IDamagable* d = first.stuckObject ? first.stuckObject->GetComponent<IDamagable>() : nullptr;
        return d && !d->IsAlive();
    };
    auto anyFalling = [&] {
        for (size_t i = 0; i < which.size(); ++i)
            if (falling(i)) return true;
        return false;
    };
    if (anyFalling()) {
        engine::Player::Get().RunUntil([&] { return !anyFalling(); }, Frames(3.0f), FRAME);
        engine::Player::Get().RunFrames(Frames(REST_TIME), FRAME);
    }

    for (size_t i = 0; i < which.size(); ++i) {
        if (!placed[i]) continue;
        Context& c = At(which[i]);
        Watch& w = watches[i];
        c.knife->ReactedToCollision.Unsubscribe(w.reactionId);
        c.knife->Damaged.Unsubscribe(w.damageId);
        c.knife->Collided.Unsubscribe(w.contactId);
        ThrowOutcome& o = out[i];
        o.damaged = w.damaged;
        o.outOfBounds = w.outOfBounds;
        o.bounced = w.bounced;
        if (w.reactions.empty() || w.bounced) continue;
        o.reacted = true;
        const CollisionInfo* decisive = &w.reactions.front();
        const IDamagable* d = decisive->stuckObject ? decisive->stuckObject->GetComponent<IDamagable>() : nullptr;
        if (decisive->isStucked && d) {
            o.stuckInTarget = true;
            o.targetKilled = !d->IsAlive();
            o.targetX = decisive->stuckObject->transform()->position().x - c.origin.x;
            // The killed target let the knife fall: where it landed then decides.
            if (o.targetKilled) {
                // No second landing was seen: the outcome says killed but not stuck, the case that
                // TrainingSearch::Resolve turns into a fresh start when targets are goals.
                if (w.reactions.size() < 2) continue;
                decisive = &w.reactions[1];
            }
        }
        // The recorded stick is not enough: the knife must still be stuck after the rest time.
        o.stuck = decisive->isStucked && c.knife->IsStucked();
        if (!o.stuck) continue;
        o.contact = {decisive->contact.point.x - c.origin.x, decisive->contact.point.y - c.origin.y};
        o.surface = PathOf(which[i], decisive->stuckObject ? decisive->stuckObject->transform() : nullptr);
        o.angle = c.knife->transform()->eulerAngles().z;
        const TransformPointDataPtr& point = c.knife->CurrentPointData();
        engine::Transform* surface = point ? point->Transform() : nullptr;
        if (!surface) {
            o.stuck = false;
            continue;
        }
        o.rest.surface = PathOf(which[i], surface);
        if (o.rest.surface.empty()) {
            std::string chain;
            for (engine::Transform* t = surface; t; t = t->parent()) chain = t->gameObject()->name() + "/" + chain;
            std::fprintf(stderr, "stuck outside the context %s: %s (struck %s)\n", c.label.c_str(), chain.c_str(),
                         decisive->stuckObject ? decisive->stuckObject->name().c_str() : "-");
        }
        o.rest.placed = false;
        o.rest.pointPosition = point->localPos;
        o.rest.pointNormal = point->localNormal;
        // The inverse of what Place does. With the surface turned 30 degrees about z and the knife
        // 50, the stored rotation is 20; where the same surface is turned 10, Place sets the knife
        // to 30.
        o.rest.knifePosition = surface->InverseTransformPoint(c.knife->transform()->position());
        o.rest.knifeRotation = engine::Quaternion::Inverse(surface->rotation()) * c.knife->transform()->rotation();
        o.rest.contactPosition = surface->InverseTransformPoint(decisive->contact.point);
    }
    return out;
}
