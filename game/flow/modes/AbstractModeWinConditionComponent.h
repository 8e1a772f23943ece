#pragma once
// The level's win condition: each kind decides by itself when it is met and then calls
// OnConditionSatisfied, which runs the action the level handed it.
#include <functional>

#include "game/flow/modes/BaseModeComponent.h"

class AbstractModeWinConditionComponent : public BaseModeComponent {
public:
    // Stores the action, then lets the condition refresh what it watches (the level may have
    // been generated since the condition was created).
    void Init(std::function<void()> winAction) {
        this->winAction = std::move(winAction);
        OnInit();
    }
    void Dispose() { winAction = nullptr; }
    bool HasWinAction() const { return static_cast<bool>(winAction); }

    static void Reflect(engine::TypeBuilder<AbstractModeWinConditionComponent>& t) {
        t.Base<BaseModeComponent>();
    }

protected:
    virtual void OnInit() {}
    // Nothing before Init or after Dispose; the level ignores calls once it has ended.
    void OnConditionSatisfied() {
        if (winAction) winAction();
    }

private:
    std::function<void()> winAction;
};
