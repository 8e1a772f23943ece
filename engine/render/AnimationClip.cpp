/*
 * Builds the arguments of animation events and registers the clip types with reflection. An
 * argument carries a type tag beside one slot per kind of value: the factories set the tag and its
 * slot together, and ToArgument reads the tag to pick the slot that a method call by name
 * receives. The Reflect methods pair each registered name with the member that holds the value.
 */
#include "engine/render/AnimationClip.h"

namespace engine {

// The tag alone decides: Float(1.5f) comes back as the float 1.5, and the int slot, still 0, is
// ignored.
Argument AnimationArgument::ToArgument() const {
    switch (type) {
        case AnimationArgumentType::Int:
            return intValue;
        case AnimationArgumentType::Float:
            return floatValue;
        case AnimationArgumentType::String:
            return stringValue;
        case AnimationArgumentType::Bool:
            return boolValue;
        case AnimationArgumentType::None:
            break;
    }
    // Reached for None and for a tag value outside the enum; the empty monostate stands for no
    // argument.
    return std::monostate{};
}

// Slots other than the one set keep their defaults, here and in the three factories below.
AnimationArgument AnimationArgument::Int(int v) {
    AnimationArgument a;
    a.type = AnimationArgumentType::Int;
    a.intValue = v;
    return a;
}

AnimationArgument AnimationArgument::Float(float v) {
    AnimationArgument a;
    a.type = AnimationArgumentType::Float;
    a.floatValue = v;
    return a;
}

AnimationArgument AnimationArgument::String(std::string v) {
    AnimationArgument a;
    a.type = AnimationArgumentType::String;
    a.stringValue = std::move(v);
    return a;
}

AnimationArgument AnimationArgument::Bool(bool v) {
    AnimationArgument a;
    a.type = AnimationArgumentType::Bool;
    a.boolValue = v;
    return a;
}

void AnimationArgument::Reflect(TypeBuilder<AnimationArgument>& t) {
    t.Field("type", &AnimationArgument::type)
        .Field("intValue", &AnimationArgument::intValue)
        .Field("floatValue", &AnimationArgument::floatValue)
        .Field("stringValue", &AnimationArgument::stringValue)
        .Field("boolValue", &AnimationArgument::boolValue);
}

void AnimationEvent::Reflect(TypeBuilder<AnimationEvent>& t) {
    t.Field("time", &AnimationEvent::time)
        .Field("function", &AnimationEvent::function)
        .Field("argument", &AnimationEvent::argument);
}

void AnimationCurveBinding::Reflect(TypeBuilder<AnimationCurveBinding>& t) {
    t.Field("path", &AnimationCurveBinding::path)
        .Field("type", &AnimationCurveBinding::type)
        .Field("field", &AnimationCurveBinding::field)
        .Field("curve", &AnimationCurveBinding::curve);
}

// The elements of curves and events are described by their own Reflect methods above.
void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
    t.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("curves", &AnimationClip::curves)
        .Field("events", &AnimationClip::events);
}

REFLECT_TYPE(AnimationArgument);
REFLECT_TYPE(AnimationEvent);
REFLECT_TYPE(AnimationCurveBinding);
REFLECT_TYPE(AnimationClip);

}  // namespace engine
