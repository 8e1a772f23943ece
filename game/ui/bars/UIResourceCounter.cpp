/*
 * Shows one resource's count and reacts to the wallet's events. OnEnable fills in the present
 * count, then subscribes to changes and failed spends; both handlers ignore other resources.
 * Clicks are passed on through Clicked, and the clickable state set in the editor is applied once
 * in Awake.
 */
#include "game/ui/bars/UIResourceCounter.h"

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/render/Animator.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundIds.h"
#include "game/progression/economy/ResourcesStorage.h"

REFLECT_TYPE(UIResourceCounter);

const int UIResourceCounter::CHANGE_ANIMATOR_TRIGGER = engine::Animator::StringToHash("Change");
const int UIResourceCounter::FAIL_ANIMATOR_TRIGGER = engine::Animator::StringToHash("Fail");

void UIResourceCounter::Reflect(engine::TypeBuilder<UIResourceCounter>& t) {
    t.Base<engine::Behaviour>()
        .Field("m_clickable", &UIResourceCounter::m_clickable)
        .Field("resourceType", &UIResourceCounter::resourceType)
        .Field("counter", &UIResourceCounter::counter)
        .Field("animator", &UIResourceCounter::animator)
        .Field("clickArea", &UIResourceCounter::clickArea)
        .Field("addIcon", &UIResourceCounter::addIcon)
        .Inject("resources", &UIResourceCounter::resources);
}

void UIResourceCounter::Awake() { SetClickableProperty(m_clickable); }

void UIResourceCounter::SetClickableProperty(bool clickable) {
    // This is the only place that changes what Clickable() reports.
    clickable_ = clickable;
    if (clickArea) clickArea->SetActive(clickable);
    if (addIcon) addIcon->SetActive(clickable);
}

// Leaves clickable_ and the add icon alone, so Clickable() still gives the state last set through
// SetClickableProperty.
void UIResourceCounter::SetClickable(bool clickable) {
    if (clickArea) clickArea->SetActive(clickable);
}

void UIResourceCounter::OnEnable() {
    if (!resources) return;
    // Changes made before this subscription were not heard, so the label is filled from the
    // storage. It goes through the ordinary handler, which also fires the change animation on
    // enabling.
    HandleResourceChange(resourceType, resources->GetCount(resourceType), 0);
    SubscribeWhileEnabled(resources->CountChanged, &UIResourceCounter::HandleResourceChange);
    SubscribeWhileEnabled(resources->SpendFailed, &UIResourceCounter::HandleSpendFail);
}

void UIResourceCounter::HandleResourceChange(ResourceType resource, int count, int) {
    if (resource != resourceType) return;
    if (counter) counter->SetText(std::to_string(count));
    if (animator) animator->SetTrigger(CHANGE_ANIMATOR_TRIGGER);
}

void UIResourceCounter::HandleSpendFail(ResourceType resource, int, int) {
    // The event is raised for whichever resource fell short, so without this test every counter
    // would react.
    if (resource != resourceType) return;
    if (animator) animator->SetTrigger(FAIL_ANIMATOR_TRIGGER);
    // The sound does not depend on the animator: a counter without one is still heard.
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::BUTTONINACTIVE, gameObject());
}

void UIResourceCounter::OnPointerClick(engine::PointerEventData&) { Clicked.Raise(); }
