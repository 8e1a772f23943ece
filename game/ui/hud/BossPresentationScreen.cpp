#include "game/ui/hud/BossPresentationScreen.h"

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/World.h"
#include "game/audio/SoundIds.h"
#include "game/localization/LocalizationManager.h"

namespace {

// The length of the separator starting at i (an em dash is three bytes of UTF-8), or 0.
size_t SeparatorAt(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return 1;
    if (s.substr(i, 3) == "\xE2\x80\x94") return 3;
    return 0;
}

}  // namespace

std::pair<std::string, std::string> BossPresentationScreen::SplitName(std::string_view name) {
    // The look-behind matches after every separator; with at most two parts only the first counts,
    // and a separator at the very end leaves nothing to split off.
    for (size_t i = 0; i < name.size(); ++i) {
        const size_t length = SeparatorAt(name, i);
        if (length == 0) continue;
        const size_t cut = i + length;
        if (cut >= name.size()) break;
        return {std::string(name.substr(0, cut)), std::string(name.substr(cut))};
    }
    return {std::string(), std::string(name)};
}

void BossPresentationScreen::InitializeInternal() {
    // The game is paused during the presentation: the animation must run on real time.
    if (animator) animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
}

void BossPresentationScreen::Open(const std::string& nameKey, const std::string& uiPrefabResourcePath) {
    UIWindow::Open();
    const LocalizationManager* localization = localizationManager.get();
    const std::string name = localization ? localization->Get(nameKey) : nameKey;
    auto [prefix, rest] = SplitName(name);
    if (namePrefixLabel) namePrefixLabel->SetText(prefix);
    if (nameLabel) nameLabel->SetText(rest);
    if (meshObject) engine::Destroy(meshObject.get());
    meshObject = nullptr;
    if (!uiPrefabResourcePath.empty()) {
        if (const engine::GameObject* model = engine::Assets::LoadTemplate(uiPrefabResourcePath))
            meshObject = engine::Instantiate(model, meshRoot.get());
    }
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::BOSSFIGHT_INTO_STARTED, gameObject());
    if (fallback) StopRoutine(fallback);
    fallback = StartRoutine(Fallback());
}

void BossPresentationScreen::Close() {
    if (fallback) StopRoutine(fallback);
    fallback = {};
    UIWindow::Close();
    if (meshObject) engine::Destroy(meshObject.get());
    meshObject = nullptr;
}

void BossPresentationScreen::AnimationEndEvent() {
    Close();
}

engine::Routine BossPresentationScreen::Fallback() {
    // Content without the end event would keep the game paused for good.
    co_await engine::WaitForSecondsRealtime(MAX_PRESENTATION_TIME);
    fallback = {};
    if (IsOpened()) Close();
}

void BossPresentationScreen::Reflect(engine::TypeBuilder<BossPresentationScreen>& t) {
    t.Base<UIWindow>()
        .Field("namePrefixLabel", &BossPresentationScreen::namePrefixLabel)
        .Field("nameLabel", &BossPresentationScreen::nameLabel)
        .Field("meshRoot", &BossPresentationScreen::meshRoot)
        .Field("animator", &BossPresentationScreen::animator)
        .Inject("localizationManager", &BossPresentationScreen::localizationManager)
        .Method("AnimationEndEvent", &BossPresentationScreen::AnimationEndEvent);
}

REFLECT_TYPE(BossPresentationScreen);
