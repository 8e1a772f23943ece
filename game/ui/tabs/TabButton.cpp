/*
 * Drives a tab button's look and its badge, two parts that share no state. SetSelected either
 * writes the final look through ApplyLook or starts SelectionAnimation, which moves the width,
 * icon position and icon color over several frames. The badge takes its count from a provider:
 * SetNotificationProvider attaches it and listens for changes, while OnEnable and OnDisable start
 * and stop its tracking. Clicks are only reported through Clicked; the owner decides whether the
 * selection changes.
 */
#include "game/ui/tabs/TabButton.h"

#include "engine/core/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"

void TabButton::SetSelected(bool selected, bool force) {
    // An animation still under way is stopped first, or two routines would pull the width and icon
    // toward different targets. The new one continues from wherever the old one left the look.
    StopRoutine(animation_);
    animation_ = {};
    // An inactive button runs no routine; it takes its look at once.
    if (force || !gameObject()->activeInHierarchy())
        ApplyLook(selected);
    else
        animation_ = StartRoutine(SelectionAnimation(selected));
}

void TabButton::ApplyLook(bool selected) {
    SetObjectsActive(visibleOnSelect, selected);
    if (back) back->SetSprite(selected ? selectedBack.get() : normalBackBack.get());
    if (layoutElement) layoutElement->SetPreferredWidth(selected ? selectedWidth : normalWidth);
    if (icon) {
        icon->rectTransform()->SetAnchoredPosition(selected ? iconSelectedPos : iconNormalPos);
        icon->SetColor(selected ? selectedIconColor : normalIconColor);
    }
}

// Each step starts from the current look, so the look nears the target fast and ends close to it.
engine::Routine TabButton::SelectionAnimation(bool selected) {
    SelectedAndActive.Raise(this);
    SetObjectsActive(visibleOnDeselect, !selected);
    SetObjectsActive(visibleOnSelect, selected);
    // The sprite and the shown objects switch at once; only the width, icon position and icon
    // color are blended.
    if (back) back->SetSprite(selected ? selectedBack.get() : normalBackBack.get());
    const float width = selected ? selectedWidth : normalWidth;
    const engine::Vector2 position = selected ? iconSelectedPos : iconNormalPos;
    const engine::Color color = selected ? selectedIconColor : normalIconColor;
    float p = 0.0f;
    while (p <= 1.0f) {
        // The blend compounds because it starts from the current width, not the initial one: going
        // from 100 to 200, a step at p = 0.5 gives 150, and a next step at p = 0.6 gives 180
        // rather than 160.
        if (layoutElement) layoutElement->SetPreferredWidth(engine::Mathf::Lerp(layoutElement->preferredWidth(), width, p));
        if (icon) {
            engine::RectTransform* rect = icon->rectTransform();
            const engine::Vector2 current = rect->anchoredPosition();
            rect->SetAnchoredPosition(current + (position - current) * engine::Mathf::Clamp01(p));
            icon->SetColor(engine::Color::Lerp(icon->color(), color, p));
        }
        // At a speed of 2 and 0.05 seconds a frame p grows by 0.1, so the animation takes about
        // half a second of game time; while game time stands still, p does too.
        p += engine::Time::deltaTime * animationSpeed;  // game time, unlike the rest of the interface
        co_await engine::NextFrame();
    }
}

void TabButton::SetObjectsActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

void TabButton::SetNotificationProvider(INotificationEventProvider* provider) {
    if (INotificationEventProvider* old = currentNotificationProvider.get()) {
        // Unsubscribed before the old provider is disposed, so a count it raises while stopping no
        // longer reaches the badge.
        providerSubscriptions_.Clear();
        old->DisposeNotificator();
    }
    currentNotificationProvider = provider;
    if (!provider) {
        if (notification) notification->UpdateCounter(0);
        return;
    }
    // Tracking starts even when there is no badge to show the count. The returned count is shown
    // directly, as the event reports only later changes.
    const int count = provider->InitNotificator();
    if (!notification) return;
    notification->UpdateCounter(count);
    providerSubscriptions_.Subscribe(provider->NotificationsCountChanged(), notification.get(),
                                     &UINotificationNumber::UpdateCounter);
}

void TabButton::OnPointerClick(engine::PointerEventData&) { Clicked.Raise(this); }

void TabButton::OnEnable() {
    INotificationEventProvider* provider = currentNotificationProvider.get();
    if (!provider) return;
    // OnDisable stopped the tracking, so it starts again here and the badge catches up with the
    // present count. The event subscription is not renewed, since SetNotificationProvider made it
    // and OnDisable leaves it in place.
    const int count = provider->InitNotificator();
    if (notification) notification->UpdateCounter(count);
}

void TabButton::OnDisable() {
    if (INotificationEventProvider* provider = currentNotificationProvider.get()) provider->DisposeNotificator();
}

void TabButton::Reflect(engine::TypeBuilder<TabButton>& t) {
    t.Base<engine::UIBehaviour>()
        .Field("notification", &TabButton::notification)
        .Field("layoutElement", &TabButton::layoutElement)
        .Field("back", &TabButton::back)
        .Field("selectedBack", &TabButton::selectedBack)
        .Field("normalBackBack", &TabButton::normalBackBack)
        .Field("selectedWidth", &TabButton::selectedWidth)
        .Field("normalWidth", &TabButton::normalWidth)
        .Field("icon", &TabButton::icon)
        .Field("iconSelectedPos", &TabButton::iconSelectedPos)
        .Field("iconNormalPos", &TabButton::iconNormalPos)
        .Field("normalIconColor", &TabButton::normalIconColor)
        .Field("selectedIconColor", &TabButton::selectedIconColor)
        .Field("visibleOnSelect", &TabButton::visibleOnSelect)
        .Field("visibleOnDeselect", &TabButton::visibleOnDeselect);
}

REFLECT_TYPE(TabButton);
