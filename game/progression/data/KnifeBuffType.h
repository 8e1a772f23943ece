#pragma once
// The kinds of buff a skill describes, and one line of a skill's description.
#include <cstdint>
#include <string>

enum class KnifeBuffType : int32_t {
    Health = 0,
    Damage = 1,
    Dodge = 2,
    Magnetism = 3,
    CritProbability = 4,
    CritPower = 5,
};

struct KnifeBuffData {
    KnifeBuffType BuffType = KnifeBuffType::Health;
    float Value = 0;
    bool percents = false;  // shown as a percentage

    // "15%" for 0.15 with percents, else the value; shortest form, at most 7 significant digits.
    std::string ToString() const;
};
