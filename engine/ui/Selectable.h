#pragma once
// Selectable: the base of the controls. It follows the pointer (over it, pressing
// it) and selection, and tints its target graphic for the state it is in. It is
// interactable only when its own flag and every canvas group above it allow.
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    // The graphic tinted; the first graphic on this object when none is set.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    // Re-reads the state and starts the transition when it changed.
    void EvaluateAndTransition(bool instant);
    virtual void OnStateChanged(SelectionState /*state*/) {}
    // The pointer is one that may press this control.
    static bool IsPrimary(const PointerEventData& e);

private:
    SelectionState ComputeState() const;
    Color TintFor(SelectionState s) const;
    void StartTint(Color target, bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;

    SelectionState state_ = SelectionState::Normal;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    Color tintFrom_ = Color::white();
    Color tintTo_ = Color::white();
    float tintTime_ = 0.0f;
    bool fading_ = false;
};

}  // namespace engine
