#pragma once
// The base of components that keep something translated. They follow every language
// change while enabled and refresh when enabled again.
#include <string>

#include "engine/runtime/Component.h"
#include "game/localization/LocalizationManager.h"

class LocalizationComponent : public engine::Behaviour {
public:
    std::string key;
    engine::Ref<LocalizationManager> localizationManager;  // injected
    bool disableAutolocalization = false;

    const std::string& Key() const { return key; }
    // Stores the key and localizes at once unless autolocalization is off.
    void SetKey(std::string newKey);
    virtual void Localize();

    void Awake() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<LocalizationComponent>& t);

protected:
    // Fills the Inject fields once.
    void Init();

private:
    bool isInitialized = false;
};
