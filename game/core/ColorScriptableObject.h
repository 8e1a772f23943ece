/*
 * Wraps one colour in an asset that can be passed wherever a colour is expected.
 */
#pragma once
// A shared colour asset.
#include "engine/core/Color.h"
#include "game/core/GenericScriptableObject.h"

class ColorScriptableObject : public GenericScriptableObject<engine::Color> {
public:
    // Returns a copy, so a later change to the asset does not reach a colour already taken.
    operator engine::Color() const { return Value; }

    static void Reflect(engine::TypeBuilder<ColorScriptableObject>& t) {
        t.Base<GenericScriptableObject<engine::Color>>();
    }
};
