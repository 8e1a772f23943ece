/*
 * Sends the base values, then the knife, its level and the last level. The numbers go through
 * Text, while the knife id stays optional; the level is sent under the key "last_passed_level".
 */
#include "game/services/analytics/KnifeUpgradeEvent.h"

#include <utility>

namespace Brontavel::Analytics {

KnifeUpgradeEvent::KnifeUpgradeEvent(std::optional<std::string> knifeId, int knifeLevel, int lastPlayedLevel)
    : knifeId(std::move(knifeId)), knifeLevel(knifeLevel), lastPlayedLevel(lastPlayedLevel) {}

void KnifeUpgradeEvent::Send() {
    engine::AttributionEvent event = MakeEvent(TOKEN);
    event.AddCallbackParameter("knife", knifeId)
        .AddCallbackParameter("knife_level", Text(knifeLevel))
        .AddCallbackParameter("last_passed_level", Text(lastPlayedLevel));
    Track(event);
}

}  // namespace Brontavel::Analytics
