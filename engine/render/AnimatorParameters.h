#pragma once
// The live parameter values of one Animator, found by name hash, and the test of
// transition conditions against them.
#include <vector>

#include "engine/render/AnimatorController.h"

namespace engine {

// A condition with its parameter resolved to an index (-1: unknown, never holds).
struct AnimatorConditionRef {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

class AnimatorParameters {
public:
    // Every parameter of `defs` at its default value.
    void Reset(const std::vector<AnimatorParameter>& defs);
    void Clear() { slots_.clear(); }

    int count() const { return static_cast<int>(slots_.size()); }
    int IndexOf(int nameHash) const;  // -1 when there is none
    AnimatorParameterType TypeAt(int index) const { return slot(index).type; }

    float FloatAt(int index) const { return slot(index).f; }
    int IntAt(int index) const { return slot(index).i; }
    bool BoolAt(int index) const { return slot(index).i != 0; }  // bools and triggers
    void SetFloatAt(int index, float value) { slot(index).f = value; }
    void SetIntAt(int index, int value) { slot(index).i = value; }
    void SetBoolAt(int index, bool value) { slot(index).i = value ? 1 : 0; }

    bool Holds(const AnimatorConditionRef& condition) const;
    bool HoldsAll(const std::vector<AnimatorConditionRef>& conditions) const;
    // Unsets the triggers that these conditions test.
    void ConsumeTriggers(const std::vector<AnimatorConditionRef>& conditions);

private:
    struct Slot {
        int hash;
        AnimatorParameterType type;
        float f;  // floats
        int i;    // ints; bools and triggers as 0 or 1
    };
    Slot& slot(int index) { return slots_[static_cast<size_t>(index)]; }
    const Slot& slot(int index) const { return slots_[static_cast<size_t>(index)]; }
    // The value as a number, whatever its type, for comparisons.
    float NumberAt(int index) const;

    std::vector<Slot> slots_;
};

}  // namespace engine
