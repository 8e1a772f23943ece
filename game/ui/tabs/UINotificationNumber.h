#pragma once
// UINotificationNumber: a tab's badge: hidden for no notification, "!" for one, the count for more.
#include "engine/runtime/Component.h"
#include "engine/ui/Text.h"

class UINotificationNumber : public engine::Behaviour {
public:
    static constexpr const char* NOTIFICATION_SYMB = "!";

    engine::Ref<engine::Text> text;

    // Shows or hides the badge's object for the count.
    void UpdateCounter(int count);

    static void Reflect(engine::TypeBuilder<UINotificationNumber>& t);
};
