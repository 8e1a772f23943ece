/*
 * Reports a tutorial step to attribution: the finish goes as its own token with no step parameter,
 * every other step as a shared token with its number under "step".
 */
#include "game/services/analytics/TutorialStepEvent.h"

namespace Brontavel::Analytics {

std::string TutorialStepEvent::ToString() const {
    return "TutorialStep. " + Text(step);
}

void TutorialStepEvent::Send() {
    if (step == Finish) return Track(MakeEvent(FINISH_TOKEN));
    engine::AttributionEvent event = MakeEvent(STEP_TOKEN);
    event.AddCallbackParameter("step", Text(step));
    Track(event);
}

}  // namespace Brontavel::Analytics
