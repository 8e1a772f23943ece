#pragma once
// A row of checkpoint marks shown briefly when a checkpoint is reached; driven by bindings
// made in the editor.
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

class CheckIndicatorElement;

class CheckpointsIndicator : public engine::Behaviour {
public:
    engine::Ref<CheckIndicatorElement> checkpointPrefab;
    engine::Ref<engine::Transform> layout;

    void Init(int count);
    void Clear();
    // Shows the row; its animation hides it again through OnAnimationEnd.
    void Indicate(int index);
    void OnAnimationEnd();

    size_t Count() const { return checkpoints.size(); }

    static void Reflect(engine::TypeBuilder<CheckpointsIndicator>& t);

private:
    std::vector<engine::Ref<CheckIndicatorElement>> checkpoints;
};
