#pragma once
// The in-level label with the level's number: its position within its own set, from 1.
#include "game/localization/UITextLocalization.h"
#include "game/ui/windows/UIWindow.h"

class LevelsManager;
struct LevelData;

class LevelGameUI : public UIWindow {
public:
    engine::Ref<UITextLocalization> levelName;

    using UIWindow::Open;
    // Opens with the level's number; closes again for no level or a level no set holds.
    void Open(LevelData* levelData);

    static void Reflect(engine::TypeBuilder<LevelGameUI>& t);

protected:
    void InitializeInternal() override;

private:
    engine::Ref<LevelsManager> levelsManager;  // injected
};
