#pragma once
// A level ended: won, lost or left. A win also lists the resources it paid.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/EnumExtensions.h"
#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

class LevelFinishEvent : public BaseEvent, public IAdjustEvent {
public:
    enum class Result : int32_t { Lose = -1, Exit = 0, Win = 1 };

    static constexpr const char* TOKEN = "o4nsc7";

    int level = 0;  // counted from 1
    Result result = Result::Exit;
    std::optional<std::string> knifeId;
    int time = 0;  // whole real seconds since the level was initialised
    std::optional<std::vector<ResourceValue>> resources;

    // The time is truncated toward zero.
    LevelFinishEvent(int level, Result result, std::optional<std::string> knifeId, float time,
                     std::optional<std::vector<ResourceValue>> resources);

    void Send() override;
};

class LevelWinEvent : public LevelFinishEvent {
public:
    LevelWinEvent(int level, std::optional<std::string> knifeId, float time,
                  std::optional<std::vector<ResourceValue>> resources);
};

class LevelLoseEvent : public LevelFinishEvent {
public:
    LevelLoseEvent(int level, std::optional<std::string> knifeId, float time);
};

class LevelExitEvent : public LevelFinishEvent {
public:
    LevelExitEvent(int level, std::optional<std::string> knifeId, float time);
};

}  // namespace Brontavel::Analytics

template <>
struct EnumStringValues<Brontavel::Analytics::LevelFinishEvent::Result> {
    using Result = Brontavel::Analytics::LevelFinishEvent::Result;
    static constexpr EnumStringValue<Result> members[] = {
        {Result::Lose, "Lose", "lose"},
        {Result::Exit, "Exit", "exit"},
        {Result::Win, "Win", "win"},
    };
};
