#pragma once
// A row of hearts for the knife's lives; bound in the editor.
#include <vector>

#include "engine/core/Object.h"
#include "game/core/ScriptableResource.h"
#include "game/ui/windows/UIWindow.h"

class HeartIndicator;

class HeartsIndicator : public UIWindow {
public:
    engine::Ref<ScriptableResource> heartResource;

    // Opens with n hearts: new ones at the end, surplus ones from the front back to the pool.
    void Show(int n);
    // Heart i is active exactly when i < k.
    void SetCount(int k);

    size_t Count() const { return hearts.size(); }
    HeartIndicator* Heart(size_t i) const { return hearts[i].get(); }

    static void Reflect(engine::TypeBuilder<HeartsIndicator>& t);

private:
    std::vector<engine::Ref<HeartIndicator>> hearts;
};
