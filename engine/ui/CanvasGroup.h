#pragma once
// CanvasGroup: alpha and interaction for a whole subtree. Nested groups multiply
// their alpha and AND their flags, up to a group that ignores its parents.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
public:
    // What the groups at and above an object add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // This group applied below `parent`'s effect.
    Effect Apply(Effect parent) const;
    // The combined effect of every enabled group at or above `go`.
    static Effect Evaluate(const GameObject* go);
    // The enabled group on exactly this object, or null.
    static const CanvasGroup* On(const GameObject* go);

    static void Reflect(TypeBuilder<CanvasGroup>& t);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
