/*
 * Shows a level's number by looking up its index through levelsManager and passing index + 1 to
 * the label, so index 0 reads as 1.
 */
#include "game/ui/hud/LevelGameUI.h"

#include "game/core/DIContainer.h"
#include "game/progression/data/LevelData.h"
#include "game/progression/economy/LevelsManager.h"

REFLECT_TYPE(LevelGameUI);

void LevelGameUI::Reflect(engine::TypeBuilder<LevelGameUI>& t) {
    t.Base<UIWindow>()
        .Field("levelName", &LevelGameUI::levelName)
        .Inject("levelsManager", &LevelGameUI::levelsManager);
}

void LevelGameUI::InitializeInternal() {
    UIWindow::InitializeInternal();
    // Fills levelsManager, which Open needs: without it the lookup is skipped and the window
    // closes.
    DIContainer::InjectProperties(this);
}

void LevelGameUI::Open(LevelData* levelData) {
    UIWindow::Open();
    int index = -1;
    if (levelData && levelsManager && levelsManager->FindLevelData(levelData->id, index)) {
        if (levelName) levelName->SetFormatArgs({engine::MakeFormatArg(index + 1)});
        return;
    }
    Close();
}
