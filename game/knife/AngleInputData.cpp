/*
 * Registers the swipe record's fields so that they can be handled as data.
 */
#include "game/knife/AngleInputData.h"

void AngleInputData::Reflect(engine::TypeBuilder<AngleInputData>& t) {
    t.Field("angle", &AngleInputData::angle)
        .Field("input", &AngleInputData::input)
        .Field("resultMove", &AngleInputData::resultMove);
}

REFLECT_TYPE(AngleInputData);
