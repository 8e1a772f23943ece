/*
 * Clones a window from a template, hands it the save conflict and turns one button press into a
 * resolve call on that conflict. CreateAndOpen passes the data to OpenSelf, which opens the
 * window, stores the data and fills the label. Both button handlers then go through TakeAnswer
 * before they resolve and close. The end of the closing animation destroys the game object, so a
 * returned window pointer must not be kept past the answer.
 */
#include "game/progression/screens/settings/SaveResolveWindow.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/World.h"

REFLECT_TYPE(SaveResolveWindow);

void SaveResolveWindow::Reflect(engine::TypeBuilder<SaveResolveWindow>& t) {
    t.Base<UITweenWindow>()
        .Field("textLabel", &SaveResolveWindow::textLabel)
        .Field("loadButton", &SaveResolveWindow::loadButton)
        .Field("cancelButton", &SaveResolveWindow::cancelButton)
        .Method("HandleLoadButtonClick", &SaveResolveWindow::HandleLoadButtonClick)
        .Method("HandleCancelButtonClick", &SaveResolveWindow::HandleCancelButtonClick);
}

void SaveResolveWindow::InitializeInternal() {
    UITweenWindow::InitializeInternal();
    if (loadButton) loadButton->Clicked.AddListener(this, [this] { HandleLoadButtonClick(); });
    if (cancelButton) cancelButton->Clicked.AddListener(this, [this] { HandleCancelButtonClick(); });
}

SaveResolveWindow* SaveResolveWindow::OpenSelf(
    std::shared_ptr<CloudSaveResolveActionData> cloudSaveResolveActionData) {
    // Opened before the data is stored: on a fresh window a press during this call finds no data
    // and is refused by TakeAnswer.
    Open();
    resolveActionData = std::move(cloudSaveResolveActionData);
    answered_ = false;
    if (textLabel && resolveActionData)
        textLabel->SetFormatArgs({engine::FormatArg::Owned(resolveActionData->GetCloudSaveInfo())});
    return this;
}

SaveResolveWindow* SaveResolveWindow::CreateAndOpen(
    const engine::GameObject* windowTemplate, engine::Transform* parent,
    std::shared_ptr<CloudSaveResolveActionData> cloudSaveResolveActionData) {
    // Null both for a missing template and for one without the component; the error text below
    // tells the two apart.
    const SaveResolveWindow* original = windowTemplate ? windowTemplate->GetComponent<SaveResolveWindow>() : nullptr;
    if (!original) {
        engine::Log::Error("[SaveResolveWindow] the save-resolve template " +
                           std::string(windowTemplate ? "'" + windowTemplate->name() + "' has no window" : "is missing") +
                           ": the player cannot pick a save");
        return nullptr;
    }
    SaveResolveWindow* window = engine::Instantiate(original, engine::InstantiateOptions{parent, false});
    window->transform()->SetAsLastSibling();
    return window->OpenSelf(std::move(cloudSaveResolveActionData));
}

// The flag is set before the caller resolves, so a press arriving while the resolve runs is
// already refused. Without conflict data the answer is refused as well and the flag stays down.
bool SaveResolveWindow::TakeAnswer() {
    if (answered_ || !resolveActionData) return false;
    answered_ = true;
    return true;
}

void SaveResolveWindow::HandleLoadButtonClick() {
    if (!TakeAnswer()) return;
    // Resolved before Close, because closing ends in the destruction of this window.
    resolveActionData->ResolveUsingCloud();
    Close();
}

void SaveResolveWindow::HandleCancelButtonClick() {
    if (!TakeAnswer()) return;
    resolveActionData->ResolveUsingLocal();
    Close();
}

void SaveResolveWindow::OnCloseAnimationEnd() {
    engine::Destroy(gameObject());
}
