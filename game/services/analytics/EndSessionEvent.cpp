/*
 * Tracks a record made of the token and base values.
 */
#include "game/services/analytics/EndSessionEvent.h"

namespace Brontavel::Analytics {

void EndSessionEvent::Send() {
    Track(MakeEvent(TOKEN));
}

}  // namespace Brontavel::Analytics
