#pragma once
// AnimationClip: the data of one animation inside an animator controller: a
// length, float curves on component fields and events that call methods by name.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Reflection.h"
#include "engine/render/AnimationEnumCodec.h"

namespace engine {

enum class AnimationArgumentType { None, Int, Float, String, Bool };
inline constexpr std::array<std::string_view, 5> kAnimationArgumentTypeNames{"None", "Int", "Float", "String",
                                                                             "Bool"};
template <>
struct FieldCodec<AnimationArgumentType>
    : NamedEnumCodec<AnimationArgumentType, kAnimationArgumentTypeNames> {};

// The optional argument of a method called from data; only the value of `type` is used.
struct AnimationArgument {
    AnimationArgumentType type = AnimationArgumentType::None;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    bool boolValue = false;

    Argument ToArgument() const;
    static AnimationArgument Int(int v);
    static AnimationArgument Float(float v);
    static AnimationArgument String(std::string v);
    static AnimationArgument Bool(bool v);
    static void Reflect(TypeBuilder<AnimationArgument>& t);
};

// Calls `function` on every behaviour of the animated object when playback passes `time`.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string function;
    AnimationArgument argument;
    static void Reflect(TypeBuilder<AnimationEvent>& t);
};

// A curve that drives one float field of one component.
struct AnimationCurveBinding {
    std::string path;  // child path from the animated object, '/'-separated; "" for the object itself
    std::string type;  // the component's reflected type name
    std::string field;
    AnimationCurve curve;  // over clip seconds
    static void Reflect(TypeBuilder<AnimationCurveBinding>& t);
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationCurveBinding> curves;
    std::vector<AnimationEvent> events;
    static void Reflect(TypeBuilder<AnimationClip>& t);
};

}  // namespace engine
