#pragma once
// The default win condition: the knife sticks inside one of the level's finish areas.
#include <vector>

#include "engine/core/Object.h"
#include "game/flow/modes/AbstractModeWinConditionComponent.h"
#include "game/knife/KnifeController.h"
#include "game/world/checkpoints/FinishArea.h"

class TargetStuckWinModeComponent : public AbstractModeWinConditionComponent {
public:
    engine::Ref<KnifeController> knifeController;  // injected

    // The active finish areas on this object and below, as last collected.
    const std::vector<engine::Ref<FinishArea>>& FinishAreas() const { return finishAreas; }

    void Awake() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<TargetStuckWinModeComponent>& t);

protected:
    // Collects the areas again: the level builds its chunks after this component was created.
    void OnInit() override;

private:
    void CollectFinishAreas();
    void HandleKnifeCollisionReaction(const CollisionInfo& info);
    bool IsInFinishArea(engine::Vector2 point) const;

    std::vector<engine::Ref<FinishArea>> finishAreas;
};
