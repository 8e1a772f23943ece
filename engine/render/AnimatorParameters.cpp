/*
 * Holds the live parameter values of an animator and tests transition conditions against them.
 * Reset builds one slot per definition, and conditions refer to slots by index. A transition is
 * tested with HoldsAll first; ConsumeTriggers comes after it, since a cleared trigger no longer
 * passes an If test.
 */
#include "engine/render/AnimatorParameters.h"

#include "engine/render/AnimatorStateInfo.h"

namespace engine {

void AnimatorParameters::Reset(const std::vector<AnimatorParameter>& defs) {
    slots_.clear();
    slots_.reserve(defs.size());
    for (const auto& d : defs) {
        // Both values start at zero and a trigger has no branch below, so it begins unset.
        Slot s{AnimatorStringToHash(d.name), d.type, 0.0f, 0};
        if (d.type == AnimatorParameterType::Float)
            s.f = d.defaultFloat;
        else if (d.type == AnimatorParameterType::Int)
            s.i = d.defaultInt;
        else if (d.type == AnimatorParameterType::Bool)
            s.i = d.defaultBool ? 1 : 0;
        slots_.push_back(s);
    }
}

// Compares hashes, not names; the first slot with the hash wins.
int AnimatorParameters::IndexOf(int nameHash) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].hash == nameHash) return static_cast<int>(i);
    return -1;
}

float AnimatorParameters::NumberAt(int index) const {
    const Slot& s = slot(index);
    // Ints, bools and triggers share the integer field. The index is not checked here; Holds does
    // that before calling.
    return s.type == AnimatorParameterType::Float ? s.f : static_cast<float>(s.i);
}

bool AnimatorParameters::Holds(const AnimatorConditionRef& c) const {
    if (c.parameter < 0 || c.parameter >= count()) return false;
    const Slot& s = slot(c.parameter);
    const float value = NumberAt(c.parameter);
    // Ints compare with a whole threshold, so 2.9 in data does not quietly mean 3.
    const float threshold = s.type == AnimatorParameterType::Float
                                ? c.threshold
                                : static_cast<float>(static_cast<int>(c.threshold));
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return value != 0.0f;
        case AnimatorConditionMode::IfNot:
            return value == 0.0f;
        case AnimatorConditionMode::Greater:
            return value > threshold;
        case AnimatorConditionMode::Less:
            return value < threshold;
        case AnimatorConditionMode::Equals:
            return value == threshold;
        case AnimatorConditionMode::NotEqual:
            return value != threshold;
    }
    // Reached only by a mode outside the enum.
    return false;
}

// An empty list holds, which leaves a transition without conditions to its exit time.
bool AnimatorParameters::HoldsAll(const std::vector<AnimatorConditionRef>& conditions) const {
    for (const auto& c : conditions)
        if (!Holds(c)) return false;
    return true;
}

// Clears triggers alone, so a bool in the same list keeps its value.
void AnimatorParameters::ConsumeTriggers(const std::vector<AnimatorConditionRef>& conditions) {
    for (const auto& c : conditions)
        if (c.parameter >= 0 && c.parameter < count() &&
            slot(c.parameter).type == AnimatorParameterType::Trigger)
            slot(c.parameter).i = 0;
}

}  // namespace engine
