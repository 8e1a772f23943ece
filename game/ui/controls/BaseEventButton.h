#pragma once
// BaseEventButton: the base of the game's buttons: a click event and an interactable flag. A
// non-interactable button ignores presses and clicks. Subclasses answer the pointer.
#include "engine/ui/UIBehaviour.h"
#include "game/ui/controls/PersistentEvent.h"
#include "game/ui/controls/IUIEventProvider.h"

class BaseEventButton : public engine::UIBehaviour, public IUIEventProvider {
public:
    PersistentEvent Clicked;
    bool IsInteractable = true;

    void SetInteractable(bool interactable) { IsInteractable = interactable; }

    // True while the button's object is active in the hierarchy.
    bool IsActualEventProvider() const override;

    static void Reflect(engine::TypeBuilder<BaseEventButton>& t);

protected:
    virtual void OnClick() {}
};
