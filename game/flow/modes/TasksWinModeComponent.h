#pragma once
// A win condition made of a number of tasks, shown on the task display.
#include "engine/core/Event.h"
#include "game/flow/modes/AbstractModeWinConditionComponent.h"

class TasksWinModeComponent : public AbstractModeWinConditionComponent {
public:
    engine::Event<> Activated;           // the condition was switched on
    engine::Event<int> ProgressChanged;  // completed task count

    virtual int TasksCount() const = 0;
    // Raises Activated.
    virtual void Activate();

    static void Reflect(engine::TypeBuilder<TasksWinModeComponent>& t) {
        t.Base<AbstractModeWinConditionComponent>();
    }

protected:
    void OnProgressChange(int completedTaskCount);
};
