#pragma once
// The plain turret brain: it turns its tower towards the knife within its angle limits, aims
// until its barrel is on the knife, shows its laser, fires a volley, reloads and starts over.
#include "game/world/mobs/turrets/TurretBrainAiModuleBase.h"

class TurretBrainAiModule : public TurretBrainAiModuleBase {
public:
    engine::Transform* TurretRoot() const override { return turretRoot.get(); }
    // Facing right while the tower is not mirrored.
    bool FaceRight() const override;
    // Mirrors the tower: local scale x and local Euler z negated.
    void FlipDirection();
    void UpdateLaserPositions(float length);
    void HanleKnifePlace(Knife* knife) override;

    void UpdateAI() override;

    static void Reflect(engine::TypeBuilder<TurretBrainAiModule>& t) { t.Base<TurretBrainAiModuleBase>(); }

private:
    void IdleStep(float dt);
    void FireStep(float dt);
    void TurnTower(float dt);
    void UpdateLaser();
    // Dir x the barrel's right axis.
    engine::Vector3 Barrel() const;
    engine::Vector2 Gun() const;
};
