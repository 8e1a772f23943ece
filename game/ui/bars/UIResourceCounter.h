#pragma once
// The wallet's count of one resource: it follows every change, animates on a change and on a
// failed spend, and can be made clickable (the top bar's coins open the store).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/ui/EventHandlers.h"
#include "game/progression/data/ResourceType.h"

class ResourcesStorage;
namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

class UIResourceCounter : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static const int CHANGE_ANIMATOR_TRIGGER;
    static const int FAIL_ANIMATOR_TRIGGER;

    engine::Event<> Clicked;

    bool m_clickable = false;
    ResourceType resourceType = ResourceType::None;
    engine::Ref<engine::Text> counter;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> clickArea;
    engine::Ref<engine::GameObject> addIcon;
    engine::Ref<ResourcesStorage> resources;  // injected

    bool Clickable() const { return clickable_; }
    // Shows the click area and the add icon exactly when clickable.
    void SetClickableProperty(bool clickable);
    // Shows or hides the click area only.
    void SetClickable(bool clickable);

    void Awake() override;
    void OnEnable() override;
    void OnPointerClick(engine::PointerEventData& e) override;

    void HandleResourceChange(ResourceType resource, int count, int delta);
    void HandleSpendFail(ResourceType resource, int count, int delta);

    static void Reflect(engine::TypeBuilder<UIResourceCounter>& t);

private:
    bool clickable_ = false;
};
