/*
 * Keeps a local pose per node and derives the world pose from it on demand. Setters write local
 * values, converting world input through the parent first, and end in MarkDirty, which flags the
 * whole subtree; the world getters call UpdateWorld, which refreshes flagged ancestors before the
 * node itself. A clean node therefore has only clean ancestors, and code that changes a local
 * value or the parent must call MarkDirty to keep that true. Changing the parent goes through
 * SetParent, while AttachTo only edits the child lists.
 */
#include "engine/runtime/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

// A zero divisor gives 0 instead of infinity or NaN, so an axis flattened by scale 0 stays finite:
// (6, 4, 5) by (2, 0, 5) gives (3, 0, 1).
Vector3 SafeDivide(Vector3 v, Vector3 s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

namespace {
// Children lists keep room to spare: a knife that sticks becomes a child of the object it hit,
// mid-play, and a stick must not reach the heap. Objects have few children, mostly none.
constexpr size_t kInitialChildSlots = 4;
}  // namespace

Transform::Transform() {
    children_.reserve(kInitialChildSlots);
}

Transform::~Transform() = default;

// Only the local pose is registered, since the world values can be derived from it.
void Transform::Reflect(TypeBuilder<Transform>& t) {
    t.Base<Component>()
        .Field("localPosition", &Transform::localPosition_)
        .Field("localRotation", &Transform::localRotation_)
        .Field("localScale", &Transform::localScale_);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = Quaternion::Normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = p;
    localRotation_ = Quaternion::Normalize(q);
    MarkDirty();
}

// Recurses even into nodes that are already dirty, because each change has to raise version_ and
// reach OnTransformChanged in the whole subtree. The cost of a move thus grows with the number of
// descendants.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    hasChanged = true;
    OnTransformChanged();
    for (auto* c : children_) c->MarkDirty();
}

// The early return relies on MarkDirty having flagged descendants too. With an unrotated parent at
// (10, 0, 0) and scale 2, a child at local (1, 0, 0) with scale 3 gets world position (12, 0, 0)
// and world scale 6.
void Transform::UpdateWorld() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->UpdateWorld();
        localToWorld_ = parent_->localToWorld_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        worldPosition_ = parent_->localToWorld_.MultiplyPoint3x4(localPosition_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Writes both values before a single MarkDirty, so the subtree is walked and notified once rather
// than twice.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = Quaternion::Normalize(q);
    }
    MarkDirty();
}

Vector3 Transform::TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Transform::TransformVector(Vector3 v) const { return rotation() * Vector3::Scale(lossyScale(), v); }

// Undoes position, rotation and scale in that order. For an unrotated transform at (10, 0, 0) with
// scale 2, the point (12, 0, 0) becomes (2, 0, 0) and then (1, 0, 0).
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return SafeDivide(Quaternion::Inverse(rotation()) * (p - position()), lossyScale());
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return SafeDivide(Quaternion::Inverse(rotation()) * v, lossyScale());
}

// The Self case turns delta by the rotation but does not scale it, so a delta of length 1 moves
// one world unit even under a scale of 2.
void Transform::Translate(Vector3 delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

// Multiplying on the right turns about the node's own axes, on the left about the world's. The
// world case goes through SetRotation to be converted back to a local value.
void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

// Turns the offset from the point and the orientation by the same rotation. A half-turn about y
// around (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    // A target at the transform's own position gives no direction, so the rotation is left alone.
    if (dir.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// Unlinks first, so index counts the list without this node; a negative or too large index
// appends. It leaves the pose and the dirty flag alone, which is enough for reordering siblings.
// Growing a full list of 4 reserves 10 slots.
void Transform::AttachTo(Transform* newParent, int index) {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) {
        auto& siblings = parent_->children_;
        if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
        // A full list grows with a slot to spare after this child.
        if (siblings.size() == siblings.capacity()) siblings.reserve(2 * siblings.size() + 2);
        siblings.insert(siblings.begin() + index, this);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // A tree whose OnDestroy calls run is freed whole; nothing leaves or joins it.
    if (gameObject()->IsTearingDown() || (newParent && newParent->gameObject()->IsTearingDown())) {
        Log::Error("SetParent: '" + gameObject()->name() + "' cannot move while it or its new parent is destroyed");
        return;
    }
    // The world pose has to be read before the links change, since it depends on the old parent.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    gameObject()->ReparentFrom(parent_, newParent);
    AttachTo(newParent, -1);
    if (worldPositionStays) {
        if (newParent) {
            localPosition_ = newParent->InverseTransformPoint(p);
            localRotation_ = Quaternion::Normalize(Quaternion::Inverse(newParent->rotation()) * r);
            localScale_ = SafeDivide(s, newParent->lossyScale());
        } else {
            localPosition_ = p;
            localRotation_ = r;
            localScale_ = s;
        }
    }
    // Needed even when the local values were kept, because the same local pose means another world
    // pose under the new parent.
    MarkDirty();
    OnParentChanged();
    gameObject()->HierarchyChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject()->RootIndex();
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        gameObject()->SetRootIndex(index);
        return;
    }
    // The upper limit is size - 1 because AttachTo removes the node before inserting it. Moving A
    // to 2 in A, B, C, D gives B, C, A, D.
    AttachTo(parent_, std::clamp(index, 0, static_cast<int>(parent_->children_.size()) - 1));
}

void Transform::SetAsLastSibling() {
    if (!parent_) gameObject()->SetRootIndex(-1);
    else AttachTo(parent_, -1);
}

// A null ancestor matches nothing and gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Descends one name at a time and takes the first child that matches, without going back: if two
// children are called "a", "a/b" searches only the first. An empty path returns this transform,
// and a missing name gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : current->children_) {
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
