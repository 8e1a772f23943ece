/*
 * Picks a sprite for a level index and notifies through Changed. The index is clamped just for the
 * sprite lookup, while currentIndex keeps the value asked for.
 */
#include "game/progression/screens/roadmap/LevelIcon.h"

#include <algorithm>

REFLECT_TYPE(LevelIcon);

void LevelIcon::Reflect(engine::TypeBuilder<LevelIcon>& t) {
    t.Base<engine::Behaviour>()
        .Field("icon", &LevelIcon::icon)
        .Field("levelSprites", &LevelIcon::levelSprites)
        .Field("Changed", &LevelIcon::Changed)
        .Method("SetLevel", &LevelIcon::SetLevel);
}

void LevelIcon::SetLevel(int levelIndex) {
    if (levelIndex == currentIndex) return;
    if (!levelSprites.empty()) {
        const int last = static_cast<int>(levelSprites.size()) - 1;
        // With five sprites, index 7 shows sprite 4 and index -3 shows sprite 0.
        const int shown = std::clamp(levelIndex, 0, last);
        if (engine::Image* image = icon.get()) image->SetSprite(levelSprites[static_cast<size_t>(shown)].get());
    }
    Changed.Invoke();
    currentIndex = levelIndex;
}
