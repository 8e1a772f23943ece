#pragma once
// TabButton: one button of a tab bar. It animates between its normal and selected look (width,
// background, icon place and colour, objects shown for either state) on game time, and can carry
// a badge whose count comes from its tab's window.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/SubscriptionList.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIBehaviour.h"
#include "game/ui/tabs/INotificationEventProvider.h"
#include "game/ui/tabs/UINotificationNumber.h"

class TabButton : public engine::UIBehaviour, public engine::IPointerClickHandler {
public:
    engine::Event<TabButton*> Clicked;
    // An animated change of the look starts (to selected or to normal alike).
    engine::Event<TabButton*> SelectedAndActive;

    engine::Ref<UINotificationNumber> notification;
    engine::Ref<engine::LayoutElement> layoutElement;  // its preferred width animates
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Texture> selectedBack;
    engine::Ref<engine::Texture> normalBackBack;
    float selectedWidth = 0.0f;
    float normalWidth = 0.0f;
    engine::Ref<engine::Image> icon;
    engine::Vector2 iconSelectedPos;
    engine::Vector2 iconNormalPos;
    engine::Color normalIconColor = engine::Color::white();
    engine::Color selectedIconColor = engine::Color::white();
    std::vector<engine::Ref<engine::GameObject>> visibleOnSelect;    // shown only while selected
    std::vector<engine::Ref<engine::GameObject>> visibleOnDeselect;  // shown only while not
    float animationSpeed = 2.0f;  // progress a second of the selection animation

    // Changes the look, at once (force) or animated.
    void SetSelected(bool selected, bool force);
    // Attaches the source of the badge's count, or none.
    void SetNotificationProvider(INotificationEventProvider* provider);
    INotificationEventProvider* NotificationProvider() const { return currentNotificationProvider.get(); }

    void OnPointerClick(engine::PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<TabButton>& t);

private:
    void ApplyLook(bool selected);
    engine::Routine SelectionAnimation(bool selected);
    static void SetObjectsActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);

    engine::Ref<INotificationEventProvider> currentNotificationProvider;
    engine::SubscriptionList providerSubscriptions_;
    engine::RoutineHandle animation_;
};
