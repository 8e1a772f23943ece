#include "game/progression/data/KnifeBuffType.h"

#include <cstdio>

namespace {

// Shortest form of at most 7 significant digits ("15", "12.5").
std::string Short(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

}  // namespace

std::string KnifeBuffData::ToString() const {
    return percents ? Short(Value * 100.0f) + "%" : Short(Value);
}
