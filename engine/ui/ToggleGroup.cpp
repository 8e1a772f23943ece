/*
 * Keeps toggles exclusive by calling back into Toggle::Set. A toggle that turns on calls
 * NotifyToggleOn, which switches the others off, and each of those asks CanSwitchOff before it
 * changes. Toggles are held through Ref, so each loop tests for entries that have become null.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) {
    t.Base<UIBehaviour>().Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}
REFLECT_TYPE(ToggleGroup);

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    auto same = [toggle](const Ref<Toggle>& t) { return t.get() == toggle; };
    // A toggle can register from both SetGroup and OnEnable, so duplicates are dropped.
    if (std::none_of(toggles_.begin(), toggles_.end(), same)) toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle is gone are swept out in the same pass.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // An index stays usable if a listener run by Set adds or removes toggles, where an iterator
    // could dangle.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        if (t && t != on && t->isOn()) t->Set(false, notify);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_)
        if (t && t->isOn() && t->isActiveAndEnabled()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allowed = allowSwitchOff_;
    // Without this, CanSwitchOff would refuse the last toggle still on.
    allowSwitchOff_ = true;
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* t = toggles_[i].get()) t->Set(false, notify);
    allowSwitchOff_ = allowed;
}

bool ToggleGroup::CanSwitchOff(const Toggle* toggle) const {
    // A disabled group enforces nothing.
    if (allowSwitchOff_ || !isActiveAndEnabled()) return true;
    for (const auto& t : toggles_)
        if (t && t.get() != toggle && t->isOn() && t->isActiveAndEnabled()) return true;
    return false;
}

void ToggleGroup::Start() { EnsureValidState(); }

// With switching off not allowed, one toggle must be on: the first one when none is.
void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_ || AnyTogglesOn()) return;
    for (const auto& t : toggles_) {
        if (t && t->isActiveAndEnabled()) {
            // Goes through the notifying setter, so listeners hear of this initial choice.
            t->SetIsOn(true);
            return;
        }
    }
}

}  // namespace engine
