/*
 * Builds two parallel page lists, portraits and knife models, from the unlocked knives and keeps
 * them on the same page. A page change is only noted in needChangePageIndex; LateUpdate then
 * scrolls both lists there and makes that knife the current one. One index serves both layouts and
 * currentItemsData, so they must be filled in the same order. Confirm resolves the promise from
 * IfConfirmed and Close rejects it if it is still there, while Clear hands the pages back to their
 * pools.
 */
#include "game/progression/screens/knifeselection/CharacterSelectionScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DIContainer.h"
#include "game/core/PoolManager.h"
#include "game/progression/data/LevelsData.h"

REFLECT_TYPE(CharacterSelectionScreen);

void CharacterSelectionScreen::Reflect(engine::TypeBuilder<CharacterSelectionScreen>& t) {
    t.Base<UITweenWindow>()
        .Field("knivesLayout", &CharacterSelectionScreen::knivesLayout)
        .Field("characterLayout", &CharacterSelectionScreen::characterLayout)
        .Field("characterIconPrefab", &CharacterSelectionScreen::characterIconPrefab)
        .Field("knifeIconPrefab", &CharacterSelectionScreen::knifeIconPrefab)
        .Field("playButton", &CharacterSelectionScreen::playButton)
        .Field("helicopterBack", &CharacterSelectionScreen::helicopterBack)
        .Field("background", &CharacterSelectionScreen::background)
        .Inject("knivesStorage", &CharacterSelectionScreen::knivesStorage)
        .Method("Confirm", &CharacterSelectionScreen::Confirm)
        .Method("Back", &CharacterSelectionScreen::Back);
}

void CharacterSelectionScreen::InitializeInternal() {
    UITweenWindow::InitializeInternal();
    DIContainer::InjectProperties(this);
    if (playButton) playButton->Clicked.AddListener(this, [this] { Confirm(); });
    // Both layouts report to the same handler, so a swipe on either one moves the other.
    if (knivesLayout) knivesLayout->PageChanged.Subscribe(this, &CharacterSelectionScreen::OnPageChanged);
    if (characterLayout) characterLayout->PageChanged.Subscribe(this, &CharacterSelectionScreen::OnPageChanged);
}

CharacterSelectionScreen* CharacterSelectionScreen::InitSelf(LevelsData* levelsSet, std::function<void()> back) {
    if (levelsSet) {
        if (helicopterBack) helicopterBack->SetColor(levelsSet->uiColor);
        if (background) background->SetSprite(levelsSet->uiBackground.get());
    }
    backCallback = std::move(back);
    return this;
}

// Callers share one promise until Confirm or Close takes it away; the next call then makes a new
// one.
engine::Promise<> CharacterSelectionScreen::IfConfirmed() {
    if (!confirmPromise) {
        confirmPromise.emplace();
        // Closing rejects it as a cancel: a caller that lets go of its handle has nothing to report.
        confirmPromise->Catch([](const engine::Error&) {});
    }
    return *confirmPromise;
}

void CharacterSelectionScreen::Confirm() {
    if (confirmPromise) {
        // Taken out of the member before it is resolved: a handler that closes the screen then
        // leaves Close nothing to reject, and one that calls IfConfirmed gets a fresh promise.
        engine::Promise<> confirmed = *confirmPromise;
        confirmPromise.reset();
        confirmed.Resolve();
    }
    if (knivesStorage)
        if (KnifeData* current = knivesStorage->CurrentKnifeData()) current->SetViewed(true);
}

void CharacterSelectionScreen::Back() {
    // Runs while a pending confirmation is still unsettled; Close rejects it afterwards.
    if (backCallback) backCallback();
    Close();
}

// An index outside the list, such as -1, applies the state to all pages.
void CharacterSelectionScreen::SetPageActiveExeptOf(bool active, int pageIndex) {
    if (!knivesLayout) return;
    for (int i = 0; i < knivesLayout->PageCount(); ++i)
        if (i != pageIndex)
            if (engine::RectTransform* page = knivesLayout->GetPage(i)) page->gameObject()->SetActive(active);
}

void CharacterSelectionScreen::Open() {
    UITweenWindow::Open();
    // Removes pages left from an earlier opening, so that opening twice does not list the knives
    // twice.
    Clear();
    if (!knivesStorage || !knivesLayout || !characterLayout) return;
    const engine::Vector3 blobCenter = characterLayout->transform()->position();
    for (const auto& ref : knivesStorage->KnivesData()) {
        KnifeData* knife = ref.get();
        // Locked knives get no page, so a page number counts unlocked knives only: if the second
        // of three is locked, the third is page 1.
        if (!knife || !knife->IsUnlocked()) continue;
        currentItemsData.push_back(knife);
        if (CharacterSelectIcon* icon = PoolManager::Pool(characterIconPrefab.get())) {
            characterLayout->AddPage(icon->GetComponent<engine::RectTransform>());
            icon->Init(knife, blobCenter);
            icon->Clicked.Subscribe(this, &CharacterSelectionScreen::OnIconClicked);
        }
        if (KnifeSelectionIcon* model = PoolManager::Pool(knifeIconPrefab.get())) {
            knivesLayout->AddPage(model->GetComponent<engine::RectTransform>());
            model->Init(knife);
        }
    }
    const int count = characterLayout->PageCount();
    int page = -1;
    // The last page is restored only if the number of pages is unchanged. Closed on page 2 of 5,
    // the screen returns to page 2 while there are 5; with 6, the old number may mean another
    // knife, so the current knife's page is looked up instead.
    if (pageOnHide >= 0 && pageOnHide < count && pagesCountOnHide == count) {
        page = pageOnHide;
    } else {
        KnifeData* current = knivesStorage->CurrentKnifeData();
        for (size_t i = 0; i < currentItemsData.size() && page < 0; ++i)
            if (currentItemsData[i] == current) page = static_cast<int>(i);
    }
    // Still -1 when the current knife is not in the list; no page is chosen then.
    if (page >= 0) ShowPage(page);
}

// Places both lists on the page directly instead of scrolling. Setting needChangePageIndex as well
// lets the next LateUpdate store the knife as current, even if no layout reports a change.
void CharacterSelectionScreen::ShowPage(int page) {
    knivesLayout->SetCurrentPage(page);
    characterLayout->SetCurrentPage(page);
    knivesLayout->UpdateLayout();
    characterLayout->UpdateLayout();
    needChangePageIndex = page;
    lastSwipePageIndex = page;
}

void CharacterSelectionScreen::LateUpdate() {
    if (needChangePageIndex < 0) return;
    const int page = needChangePageIndex;
    // A page the list does not have (no knife unlocked, or a page left from a longer list)
    // changes nothing.
    if (page >= static_cast<int>(currentItemsData.size())) {
        needChangePageIndex = -1;
        return;
    }
    if (knivesLayout) knivesLayout->ScrollToPage(page);
    if (characterLayout) characterLayout->ScrollToPage(page);
    if (knivesStorage) knivesStorage->SetCurrentKnifeData(currentItemsData[static_cast<size_t>(page)]);
    lastSwipePageIndex = page;
    // Cleared last, so a page noted by OnPageChanged during the two scrolls is dropped and the
    // lists do not keep answering each other.
    needChangePageIndex = -1;
}

void CharacterSelectionScreen::OnPageChanged(int page) { needChangePageIndex = page; }

void CharacterSelectionScreen::OnIconClicked(CharacterSelectIcon* icon) {
    if (!icon || !characterLayout) return;
    const int page = characterLayout->IndexOfPage(icon->transform());
    // Ignores an icon that is not in the layout and a tap on the page already shown. Other taps
    // only scroll; the current knife changes in LateUpdate after a layout reports the page.
    if (page < 0 || page == lastSwipePageIndex) return;
    if (knivesLayout) knivesLayout->ScrollToPage(page);
    characterLayout->ScrollToPage(page);
}

// Both layouts hand their pages over through removedPages_, which is emptied in between so that
// the second loop sees only knife models.
void CharacterSelectionScreen::Clear() {
    currentItemsData.clear();
    removedPages_.clear();
    if (characterLayout) characterLayout->RemoveAllPages(removedPages_);
    for (engine::RectTransform* page : removedPages_)
        if (auto* icon = page->GetComponent<CharacterSelectIcon>()) {
            // Must come before the push: an icon reused with the old subscription would be
            // subscribed again by the next Open.
            icon->Clicked.Unsubscribe(this, &CharacterSelectionScreen::OnIconClicked);
            PoolManager::Push(icon);
        }
    removedPages_.clear();
    if (knivesLayout) knivesLayout->RemoveAllPages(removedPages_);
    for (engine::RectTransform* page : removedPages_)
        if (auto* model = page->GetComponent<KnifeSelectionIcon>()) {
            model->Dispose();
            PoolManager::Push(model);
        }
    removedPages_.clear();
}

void CharacterSelectionScreen::Close() {
    UITweenWindow::Close();
    if (!IsInitialized()) return;
    // Page and count are saved before Clear, which empties the layouts; Open compares them with
    // its new list.
    pageOnHide = lastSwipePageIndex;
    pagesCountOnHide = characterLayout ? characterLayout->PageCount() : 0;
    Clear();
    if (confirmPromise) {
        // Reset before rejecting, as in Confirm. After a confirmation the member is empty, so
        // closing then cancels nothing.
        engine::Promise<> cancelled = *confirmPromise;
        confirmPromise.reset();
        cancelled.Reject();
    }
}
