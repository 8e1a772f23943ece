/*
 * Adds a level number and a play button to the confirmation window. Open fills the header and
 * passes both actions to the base; a play click goes through the base's Confirm, so it shares the
 * base's confirm path.
 */
#include "game/progression/screens/roadmap/RoadMapLevelWindow.h"

#include <utility>

#include "game/core/DIContainer.h"

REFLECT_TYPE(RoadMapLevelWindow);

void RoadMapLevelWindow::Reflect(engine::TypeBuilder<RoadMapLevelWindow>& t) {
    t.Base<UIConfirmationWindow>()
        .Field("playButton", &RoadMapLevelWindow::playButton)
        .Field("levelHeader", &RoadMapLevelWindow::levelHeader)
        .Method("HandlePlayButtonClick", &RoadMapLevelWindow::HandlePlayButtonClick);
}

void RoadMapLevelWindow::InitializeInternal() {
    UIConfirmationWindow::InitializeInternal();
    DIContainer::InjectProperties(this);
    if (playButton) playButton->Clicked.AddListener(this, [this] { HandlePlayButtonClick(); });
}

void RoadMapLevelWindow::Open(int levelIndex, Action onConfirm, Action onCancel) {
    // Indexes count from zero and players from one: index 4 is shown as level 5.
    if (levelHeader) levelHeader->SetFormatArgs({engine::FormatArg::Signed(levelIndex + 1, 32)});
    UIConfirmationWindow::Open(std::move(onConfirm), std::move(onCancel));
}

void RoadMapLevelWindow::HandlePlayButtonClick() { Confirm(); }
