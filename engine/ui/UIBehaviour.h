#pragma once
// UIBehaviour: the base of every canvas component. It lives on an object with a
// RectTransform (Awake adds one when the object still has a plain Transform) and
// hears the layout changes of that rect.
#include "engine/runtime/Component.h"

namespace engine {

class RectTransform;
class Canvas;

class UIBehaviour : public Behaviour {
public:
    RectTransform* rectTransform() const;
    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    void Awake() override;

    static void Reflect(TypeBuilder<UIBehaviour>& t);

protected:
    friend class RectTransform;
    friend class CanvasGroup;
    // The rect of this object changed size or pivot.
    virtual void OnRectTransformDimensionsChange() {}
    // This object moved under another parent.
    virtual void OnTransformParentChanged() {}
    // A child was added, removed, activated or deactivated.
    virtual void OnTransformChildrenChanged() {}
    // A canvas group on this object or above it changed.
    virtual void OnCanvasGroupChanged() {}
};

// A UIBehaviour's rect: adds a RectTransform in place of a plain Transform.
RectTransform* EnsureRectTransform(GameObject* go);

}  // namespace engine
