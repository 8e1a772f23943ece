#pragma once
// An image showing one of a list of sprites by level index, clamped to the list.
#include <vector>

#include "engine/render/Texture.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Image.h"
#include "game/world/objects/SceneEvent.h"

class LevelIcon : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    std::vector<engine::Ref<engine::Texture>> levelSprites;
    SceneEvent Changed;

    // Nothing for the index shown already.
    void SetLevel(int levelIndex);
    int CurrentIndex() const { return currentIndex; }

    static void Reflect(engine::TypeBuilder<LevelIcon>& t);

private:
    int currentIndex = -1;
};
