#pragma once
// The knife selection between the choice of a level and its loading: the unlocked knives on two
// page strips kept in step, portraits above and display models below. The knife on the page the
// player settles on becomes the current knife late in that frame; the play button only confirms.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/runtime/Promise.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/screens/knifeselection/CharacterSelectIcon.h"
#include "game/progression/screens/knifeselection/KnifeSelectionIcon.h"
#include "game/progression/screens/knives/PageScrollStrip.h"
#include "game/ui/controls/BaseEventButton.h"
#include "game/ui/windows/UITweenWindow.h"

class LevelsData;

class CharacterSelectionScreen : public UITweenWindow {
public:
    engine::Ref<PageScrollStrip> knivesLayout;     // the display models
    engine::Ref<PageScrollStrip> characterLayout;  // the portraits
    engine::Ref<CharacterSelectIcon> characterIconPrefab;
    engine::Ref<KnifeSelectionIcon> knifeIconPrefab;
    engine::Ref<BaseEventButton> playButton;
    engine::Ref<engine::Image> helicopterBack;
    engine::Ref<engine::Image> background;
    engine::Ref<KnivesStorage> knivesStorage;  // injected

    // The set's colours and backdrop, and what Back runs before closing.
    CharacterSelectionScreen* InitSelf(LevelsData* levelsSet, std::function<void()> backCallback);
    // Resolved by Confirm, rejected (with no error) by Close: a close is the player's cancel.
    engine::Promise<> IfConfirmed();
    void Confirm();
    void Back();
    void SetPageActiveExeptOf(bool active, int pageIndex);

    void Open() override;
    void Close() override;
    void LateUpdate() override;

    // The knives on the pages, page i showing knife i.
    const std::vector<KnifeData*>& CurrentItemsData() const { return currentItemsData; }
    int LastSwipePageIndex() const { return lastSwipePageIndex; }

    static void Reflect(engine::TypeBuilder<CharacterSelectionScreen>& t);

protected:
    void InitializeInternal() override;

private:
    void Clear();
    void ShowPage(int page);
    void OnPageChanged(int page);
    void OnIconClicked(CharacterSelectIcon* icon);

    int needChangePageIndex = 0;  // -1: nothing pending
    int lastSwipePageIndex = 0;
    int pageOnHide = -1;
    int pagesCountOnHide = 0;
    std::vector<KnifeData*> currentItemsData;
    std::optional<engine::Promise<>> confirmPromise;
    std::function<void()> backCallback;
    std::vector<engine::RectTransform*> removedPages_;  // reused by Clear
};
