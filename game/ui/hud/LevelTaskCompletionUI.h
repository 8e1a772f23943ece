#pragma once
// The row of check marks of a task level: one per task, ticked as tasks complete.
#include <vector>

#include "engine/core/Object.h"
#include "game/core/ScriptableResource.h"
#include "game/ui/windows/UIWindow.h"

class CheckIndicatorElement;

class LevelTaskCompletionUI : public UIWindow {
public:
    engine::Ref<ScriptableResource> checkPrefab;

    // Appends n unchecked marks.
    void Init(int n);
    // Opens and replays every mark's state with its animation.
    void Open() override;
    // Ticks the marks below k that are not ticked yet, one sound each.
    void Redraw(int k);
    void Clear();
    void Close() override;

    size_t Count() const { return checks.size(); }
    CheckIndicatorElement* Check(size_t i) const { return checks[i].get(); }

    static void Reflect(engine::TypeBuilder<LevelTaskCompletionUI>& t);

private:
    std::vector<engine::Ref<CheckIndicatorElement>> checks;
};
