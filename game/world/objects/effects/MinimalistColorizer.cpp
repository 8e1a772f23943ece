/*
 * Copies the component's colours and numbers into the renderer's property block, driven by a table
 * instead of six blocks of near-identical code. Each table row ties a side's letter to the members
 * holding its values, and a parallel table holds the shader property ids built from that letter.
 * Apply walks both by the same index, so their order must match; Awake calls it once, and later
 * changes to the fields need another call.
 */
#include "game/world/objects/effects/MinimalistColorizer.h"

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace {

// One side's letter and pointers to its members. The pointers name fields of the class, not of an
// object, so one constant table serves every instance.
struct SideFields {
    char suffix;
    engine::Color MinimalistColorizer::*color1;
    engine::Color MinimalistColorizer::*color2;
    float MinimalistColorizer::*rotation;
    float MinimalistColorizer::*falloff;
};

// The order the values are written in.
constexpr std::array<SideFields, 6> kSides{{
    {'F', &MinimalistColorizer::front1, &MinimalistColorizer::front2, &MinimalistColorizer::frontRotation,
     &MinimalistColorizer::frontFalloff},
    {'B', &MinimalistColorizer::back1, &MinimalistColorizer::back2, &MinimalistColorizer::backRotation,
     &MinimalistColorizer::backFalloff},
    {'L', &MinimalistColorizer::left1, &MinimalistColorizer::left2, &MinimalistColorizer::leftRotation,
     &MinimalistColorizer::leftFalloff},
    {'R', &MinimalistColorizer::right1, &MinimalistColorizer::right2, &MinimalistColorizer::rightRotation,
     &MinimalistColorizer::rightFalloff},
    {'T', &MinimalistColorizer::top1, &MinimalistColorizer::top2, &MinimalistColorizer::topRotation,
     &MinimalistColorizer::topFalloff},
    {'D', &MinimalistColorizer::down1, &MinimalistColorizer::down2, &MinimalistColorizer::downRotation,
     &MinimalistColorizer::downFalloff},
}};

// Shader property ids of one side, where height is the id that receives the falloff value.
struct SideIds {
    int color1, color2, rotation, height;
};

// Built on the first call and kept, so the name strings are put together and looked up once for
// all instances.
const std::array<SideIds, 6>& Ids() {
    static const std::array<SideIds, 6> ids = [] {
        std::array<SideIds, 6> out{};
        for (size_t i = 0; i < kSides.size(); ++i) {
            // For the first row the suffix is "_F", giving "_Color1_F", "_Color2_F", "_Rotation_F"
            // and "_GradientHeight_F". A letter changed in the table must also change in the
            // shader's property names.
            const std::string s = std::string("_") + kSides[i].suffix;
            out[i] = {engine::Shader::PropertyToID("_Color1" + s), engine::Shader::PropertyToID("_Color2" + s),
                      engine::Shader::PropertyToID("_Rotation" + s), engine::Shader::PropertyToID("_GradientHeight" + s)};
        }
        return out;
    }();
    return ids;
}

}  // namespace

void MinimalistColorizer::Awake() {
    Apply();
}

void MinimalistColorizer::Apply() {
    // Looked up here and not in Awake, so Apply also works when called before it.
    if (!mRenderer) mRenderer = GetComponent<engine::Renderer>();
    engine::Renderer* r = mRenderer.get();
    if (!r) return;
    // Starting from the renderer's current block keeps values that other components have put
    // there.
    r->GetPropertyBlock(mpb);
    static const int powerId = engine::Shader::PropertyToID("_MainTexturePower");
    mpb.SetFloat(powerId, power);
    for (size_t i = 0; i < kSides.size(); ++i) {
        const SideFields& side = kSides[i];
        const SideIds& id = Ids()[i];
        // The member pointer picks this object's field for the side: at index 0, side.color1 reads
        // front1. With power, the loop writes 25 values in all.
        mpb.SetColor(id.color1, this->*side.color1);
        mpb.SetColor(id.color2, this->*side.color2);
        mpb.SetFloat(id.rotation, this->*side.rotation);
        mpb.SetFloat(id.height, this->*side.falloff);
    }
    r->SetPropertyBlock(mpb);
}

// Every value Apply writes is listed here; a new side needs its fields here as well as a row in
// the table.
void MinimalistColorizer::Reflect(engine::TypeBuilder<MinimalistColorizer>& t) {
    t.Base<engine::Behaviour>()
        .Field("power", &MinimalistColorizer::power)
        .Field("front1", &MinimalistColorizer::front1)
        .Field("front2", &MinimalistColorizer::front2)
        .Field("frontRotation", &MinimalistColorizer::frontRotation)
        .Field("frontFalloff", &MinimalistColorizer::frontFalloff)
        .Field("back1", &MinimalistColorizer::back1)
        .Field("back2", &MinimalistColorizer::back2)
        .Field("backRotation", &MinimalistColorizer::backRotation)
        .Field("backFalloff", &MinimalistColorizer::backFalloff)
        .Field("right1", &MinimalistColorizer::right1)
        .Field("right2", &MinimalistColorizer::right2)
        .Field("rightRotation", &MinimalistColorizer::rightRotation)
        .Field("rightFalloff", &MinimalistColorizer::rightFalloff)
        .Field("left1", &MinimalistColorizer::left1)
        .Field("left2", &MinimalistColorizer::left2)
        .Field("leftRotation", &MinimalistColorizer::leftRotation)
        .Field("leftFalloff", &MinimalistColorizer::leftFalloff)
        .Field("top1", &MinimalistColorizer::top1)
        .Field("top2", &MinimalistColorizer::top2)
        .Field("topRotation", &MinimalistColorizer::topRotation)
        .Field("topFalloff", &MinimalistColorizer::topFalloff)
        .Field("down1", &MinimalistColorizer::down1)
        .Field("down2", &MinimalistColorizer::down2)
        .Field("downRotation", &MinimalistColorizer::downRotation)
        .Field("downFalloff", &MinimalistColorizer::downFalloff);
}

REFLECT_TYPE(MinimalistColorizer);
