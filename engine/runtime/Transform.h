/*
 * Declares the scene graph node that other code reads and moves. Getters return values, and
 * changes go through Set methods so that the cached world pose of the node and its descendants is
 * invalidated; the inline helpers are all built on those two paths. Links between nodes are plain
 * pointers that own nothing, since the transforms belong to their game objects. World edits these
 * links directly during teardown.
 */
#pragma once
// Transform: position, rotation and scale in a parent/child hierarchy.
// World values are cached and recomputed lazily when an ancestor changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#define ENGINE_TRANSFORM_HEADER_OPEN
#include "engine/runtime/Component.h"
#undef ENGINE_TRANSFORM_HEADER_OPEN

namespace engine {

// Selects the axes in which Translate and Rotate read their arguments.
enum class Space { World, Self };

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    // Computed from the quaternion on each call; the angles given to SetLocalEulerAngles are not
    // stored.
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    // World values.
    Vector3 position() const;
    Quaternion rotation() const;
    // The product of the scales up the chain, axis by axis, without regard to rotations in
    // between.
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    // Replaces the whole rotation, so the result depends on v alone and any earlier turn about
    // that axis is lost.
    void SetUp(Vector3 v) { SetRotation(Quaternion::FromToRotation(Vector3::up(), v)); }
    void SetRight(Vector3 v) { SetRotation(Quaternion::FromToRotation(Vector3::right(), v)); }
    void SetForward(Vector3 v) { SetRotation(Quaternion::LookRotation(v)); }

    // Refers to the cached matrix, whose contents change when a later read refreshes it; copy it
    // to keep a pose.
    const Matrix4x4& localToWorldMatrix() const;
    // Inverts the matrix anew on each call, so keep the result when converting many points.
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 TransformPoint(Vector3 p) const;
    // Applies rotation only, where TransformVector also scales and TransformPoint also moves.
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // The index is checked by at(), which throws std::out_of_range; a negative index becomes a
    // huge size_t and throws as well.
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    // A live view of the list: reparenting or reordering during a loop over it can invalidate
    // iterators.
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Grows whenever the world pose of this transform changes (also through a parent).
    uint32_t version() const { return version_; }
    // Set by each MarkDirty and never cleared by Transform, so whoever polls it resets it.
    bool hasChanged = false;

    static void Reflect(TypeBuilder<Transform>& t);

protected:
    // RectTransform extends the pose with its own layout fields.
    virtual void OnTransformChanged() {}
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    // World cuts parent_ and children_ directly when freeing a tree, without the pose updates and
    // notifications of SetParent.
    friend class World;
    void MarkDirty();
    void UpdateWorld() const;
    void AttachTo(Transform* parent, int index);

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // Starts true so that the first read fills the caches below. They are mutable because const
    // getters refresh them, so a const read can write to this node and its ancestors.
    mutable bool dirty_ = true;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
    mutable Matrix4x4 localToWorld_;
    uint32_t version_ = 0;
};

}  // namespace engine

#include "engine/runtime/GameObject.h"
