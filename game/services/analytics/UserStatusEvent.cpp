/*
 * Builds one event from TOKEN through the base class and tracks it, adding no parameters here.
 */
#include "game/services/analytics/UserStatusEvent.h"

namespace Brontavel::Analytics {

void UserStatusEvent::Send() {
    Track(MakeEvent(TOKEN));
}

}  // namespace Brontavel::Analytics
