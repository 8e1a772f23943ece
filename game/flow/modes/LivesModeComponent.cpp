#include "game/flow/modes/LivesModeComponent.h"

#include <algorithm>

void LivesModeComponent::Init(int hp) {
    lives = maxLives = hp;
    Changed.Raise(lives, maxLives);
}

void LivesModeComponent::ApplyDamage(int dmg) {
    Damaged.Raise(dmg);
    const int newLives = std::clamp(lives - dmg, 0, std::max(maxLives, 0));
    if (newLives == lives) return;
    lives = newLives;
    Changed.Raise(lives, maxLives);
}

void LivesModeComponent::Revive(ReviveMode mode) {
    lives = mode == ReviveMode::FullHp ? maxLives : HalfLives();
    Changed.Raise(lives, maxLives);
    Revived.Raise();
}

int LivesModeComponent::HalfLives() const {
    const int max = std::max(maxLives, 0);
    int half = max / 2;
    if (max % 2 != 0 && half % 2 != 0) ++half;  // x.5 goes to the even neighbour
    // A revive that left no life would lose the level again at once.
    return std::min(max, std::max(half, 1));
}

REFLECT_TYPE(LivesModeComponent);
