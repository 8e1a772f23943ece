/*
 * Sends the event by building it from TOKEN for Track.
 */
#include "game/services/UserStatusEvent.h"

namespace Brontavel::Analytics {

void UserStatusEvent::Send() {
    Track(MakeEvent(TOKEN));
}

}  // namespace Brontavel::Analytics
