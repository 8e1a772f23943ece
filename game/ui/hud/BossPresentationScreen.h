#pragma once
// The boss's entrance: its name split into a prefix and the rest, and its model. The
// presentation animation ends it through AnimationEndEvent; the animator runs on real time and
// the screen closes by itself after a few real seconds should that event never come.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/UIWindow.h"

class LocalizationManager;

class BossPresentationScreen : public UIWindow {
public:
    // Splits just after the first hyphen, em dash or white space, which stays with the prefix.
    static constexpr const char* NAME_SPLIT_REGEX = "(?<=[-\u2014\\s])";
    static constexpr int NAME_SPLIT_COUNT = 2;
    static constexpr float MAX_PRESENTATION_TIME = 6.0f;  // real seconds

    engine::Ref<engine::Text> namePrefixLabel;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Transform> meshRoot;
    engine::Ref<engine::Animator> animator;
    engine::Ref<LocalizationManager> localizationManager;  // injected

    // The prefix (empty without a separator) and the rest of a name.
    static std::pair<std::string, std::string> SplitName(std::string_view name);

    // The boss's name key (its data asset's name) and the resource path of its model.
    void Open(const std::string& nameKey, const std::string& uiPrefabResourcePath);
    void Close() override;
    // Called by the end of the presentation animation.
    void AnimationEndEvent();

    engine::GameObject* MeshObject() const { return meshObject.get(); }

    static void Reflect(engine::TypeBuilder<BossPresentationScreen>& t);

protected:
    void InitializeInternal() override;

private:
    engine::Routine Fallback();

    engine::Ref<engine::GameObject> meshObject;
    engine::RoutineHandle fallback;
};
