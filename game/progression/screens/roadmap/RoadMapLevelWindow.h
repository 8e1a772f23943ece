#pragma once
// Asks whether to play a level of the road map: its number in the header and a play button.
#include "game/localization/UITextLocalization.h"
#include "game/ui/controls/BaseEventButton.h"
#include "game/ui/windows/UIConfirmationWindow.h"

class RoadMapLevelWindow : public UIConfirmationWindow {
public:
    engine::Ref<BaseEventButton> playButton;
    engine::Ref<UITextLocalization> levelHeader;  // {0}: the level number

    using UIConfirmationWindow::Open;
    // Shows level levelIndex + 1 and opens with the two actions.
    void Open(int levelIndex, Action onConfirm, Action onCancel);
    void HandlePlayButtonClick();

    static void Reflect(engine::TypeBuilder<RoadMapLevelWindow>& t);

protected:
    void InitializeInternal() override;
};
