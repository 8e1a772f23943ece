#pragma once
// The store screen was left; made when it opens, sent when it closes.
#include <cstdint>
#include <string>

#include "game/core/EnumExtensions.h"
#include "game/services/analytics/BaseEvent.h"

namespace Brontavel::Analytics {

class StoreEvent : public BaseEvent, public IAdjustEvent {
public:
    enum class State : uint8_t { Left = 0 };

    static constexpr const char* TOKEN = "qerfom";

    State state = State::Left;

    StoreEvent() = default;

    std::string ToString() const override;
    void Send() override;
};

}  // namespace Brontavel::Analytics

template <>
struct EnumStringValues<Brontavel::Analytics::StoreEvent::State> {
    static constexpr EnumStringValue<Brontavel::Analytics::StoreEvent::State> members[] = {
        {Brontavel::Analytics::StoreEvent::State::Left, "Left", "left"},
    };
};
