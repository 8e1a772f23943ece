/*
 * Reports the end of a level under one token for all three outcomes, told apart by the result
 * parameter. The win, lose and exit classes only fix the constructor arguments; the inherited Send
 * does the rest.
 */
#include "game/services/analytics/LevelFinishEvent.h"

#include <utility>

namespace Brontavel::Analytics {

// Inside the initialisers, time means the float parameter, not the member of that name. The cast
// drops the fraction, so 12.9 seconds is stored as 12.
LevelFinishEvent::LevelFinishEvent(int level, Result result, std::optional<std::string> knifeId, float time,
                                   std::optional<std::vector<ResourceValue>> resources)
    : level(level),
      result(result),
      knifeId(std::move(knifeId)),
      time(static_cast<int>(time)),
      resources(std::move(resources)) {}

void LevelFinishEvent::Send() {
    engine::AttributionEvent event = MakeEvent(TOKEN);
    event.AddCallbackParameter("current_level", Text(level))
        .AddCallbackParameter("knife", knifeId)
        .AddCallbackParameter("result", EnumExtensions::ToStringValue(result))
        .AddCallbackParameter("level_time", Text(time));
    // Resources come after the fixed parameters, as their number varies.
    AddResourceParameters(event, resources);
    Track(event);
}

LevelWinEvent::LevelWinEvent(int level, std::optional<std::string> knifeId, float time,
                             std::optional<std::vector<ResourceValue>> resources)
    : LevelFinishEvent(level, Result::Win, std::move(knifeId), time, std::move(resources)) {}

// A loss passes no resource list, so Send adds no resource parameters; an exit does the same.
LevelLoseEvent::LevelLoseEvent(int level, std::optional<std::string> knifeId, float time)
    : LevelFinishEvent(level, Result::Lose, std::move(knifeId), time, std::nullopt) {}

LevelExitEvent::LevelExitEvent(int level, std::optional<std::string> knifeId, float time)
    : LevelFinishEvent(level, Result::Exit, std::move(knifeId), time, std::nullopt) {}

}  // namespace Brontavel::Analytics
