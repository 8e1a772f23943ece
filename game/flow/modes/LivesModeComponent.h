#pragma once
// The knife's lives in the level. The level loses when they run out; a revive refills them.
#include "engine/core/Event.h"
#include "game/flow/modes/BaseModeComponent.h"
#include "game/flow/modes/ReviveMode.h"

class LivesModeComponent : public BaseModeComponent {
public:
    engine::Event<int, int> Changed;  // lives, maxLives
    engine::Event<int> Damaged;       // damage, raised for every hit, also when lives stay
    engine::Event<> Revived;

    int Lives() const { return lives; }
    int MaxLives() const { return maxLives; }
    bool IsAlive() const { return lives > 0; }

    // Full lives of hp; raises Changed(hp, hp).
    void Init(int hp);
    // Raises Damaged, then Changed when the lives (kept within 0..maxLives) move.
    void ApplyDamage(int dmg);
    // FullHp: every life; HalfHp: half of them, an exact half to the even neighbour, at
    // least one. Raises Changed, then Revived.
    void Revive(ReviveMode mode);

    static void Reflect(engine::TypeBuilder<LivesModeComponent>& t) { t.Base<BaseModeComponent>(); }

private:
    int HalfLives() const;

    int lives = 0;
    int maxLives = 0;
};
