/*
 * Raises the events that tell listeners about activation and the completed task count.
 */
#include "game/flow/modes/TasksWinModeComponent.h"

void TasksWinModeComponent::Activate() {
    Activated.Raise();
}

void TasksWinModeComponent::OnProgressChange(int completedTaskCount) {
    ProgressChanged.Raise(completedTaskCount);
}

REFLECT_TYPE(TasksWinModeComponent);
