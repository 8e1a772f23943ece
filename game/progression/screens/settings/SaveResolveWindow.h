#pragma once
// Asks whether to load the newer cloud save or keep the device's one. Made from its template
// for each conflict and destroyed after its closing animation; only its first answer counts.
#include <memory>

#include "engine/runtime/GameObject.h"
#include "game/localization/UITextLocalization.h"
#include "game/save/CloudSaveResolveActionData.h"
#include "game/ui/controls/BaseEventButton.h"
#include "game/ui/windows/UITweenWindow.h"

class SaveResolveWindow : public UITweenWindow {
public:
    engine::Ref<UITextLocalization> textLabel;  // {0}: when the cloud save was made
    engine::Ref<BaseEventButton> loadButton;
    engine::Ref<BaseEventButton> cancelButton;

    // Opens with its tween for this conflict and shows the cloud save's time.
    SaveResolveWindow* OpenSelf(std::shared_ptr<CloudSaveResolveActionData> cloudSaveResolveActionData);
    // A new window from the template under `parent` (keeping its local layout), drawn above its
    // siblings and opened for the conflict; null, with an error, when the template has no window.
    static SaveResolveWindow* CreateAndOpen(const engine::GameObject* windowTemplate, engine::Transform* parent,
                                            std::shared_ptr<CloudSaveResolveActionData> cloudSaveResolveActionData);

    // The cloud save patched into the local one is applied, then the window closes.
    void HandleLoadButtonClick();
    // The local save is applied, then the window closes.
    void HandleCancelButtonClick();

    const CloudSaveResolveActionData* ResolveActionData() const { return resolveActionData.get(); }

    static void Reflect(engine::TypeBuilder<SaveResolveWindow>& t);

protected:
    void InitializeInternal() override;
    void OnCloseAnimationEnd() override;

private:
    // The first answer closes the window; a second tap finds it answered.
    bool TakeAnswer();

    std::shared_ptr<CloudSaveResolveActionData> resolveActionData;
    bool answered_ = false;
};
