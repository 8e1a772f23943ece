/*
 * Shows a notification count by switching the component's own object on or off and setting its
 * text.
 */
#include "game/ui/tabs/UINotificationNumber.h"

#include <string>

#include "engine/runtime/GameObject.h"

void UINotificationNumber::UpdateCounter(int count) {
    // A negative count hides the badge just as zero does. The old text stays while hidden and is
    // replaced at the next positive count.
    if (count <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (text) text->SetText(count == 1 ? std::string(NOTIFICATION_SYMB) : std::to_string(count));
}

void UINotificationNumber::Reflect(engine::TypeBuilder<UINotificationNumber>& t) {
    t.Base<engine::Behaviour>().Field("text", &UINotificationNumber::text).Method("UpdateCounter",
                                                                                   &UINotificationNumber::UpdateCounter);
}

REFLECT_TYPE(UINotificationNumber);
