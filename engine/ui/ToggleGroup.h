#pragma once
// ToggleGroup: at most one of its toggles is on; unless switching off is
// allowed, exactly one is (clicking the one that is on leaves it on).
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every toggle but `on` off.
    void NotifyToggleOn(Toggle* on, bool notify = true);
    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    // Whether `toggle` may turn off: another is on, or switching off is allowed.
    bool CanSwitchOff(const Toggle* toggle) const;

    void Start() override;

    static void Reflect(TypeBuilder<ToggleGroup>& t);

private:
    void EnsureValidState();

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
