/*
 * Turns the tutorial step into JSON and back for the game's save. Once the container is set up,
 * two callbacks are registered with the persistence manager: one puts Save()'s text into the save
 * data, the other feeds that text to Load(). The skip request is not stored.
 */
#include "game/flow/Tutorial.h"

#include "engine/runtime/JsonUtility.h"
#include "game/core/DIContainer.h"
#include "game/save/PersistanceManager.h"

REFLECT_TYPE(Tutorial);
DI_SERVICE(Tutorial);

void Tutorial::Reflect(engine::TypeBuilder<Tutorial>& t) { t.Base<engine::Behaviour>(); }

std::string Tutorial::Save() const {
    TutorialSaveData save;
    save.fsmTutStep = tutorialSaveState_;
    return engine::JsonUtility::ToJson(save);
}

void Tutorial::Load(std::string_view json) {
    if (json.empty()) return;
    // A record that is not a JSON object gives nothing, so the step stays as it was.
    std::optional<engine::Json> parsed = engine::JsonUtility::Parse(json);
    if (!parsed || !parsed->is_object()) return;
    TutorialSaveData save;
    // Decoded into a local record first, so a failed conversion cannot leave a half-read step
    // behind.
    if (engine::JsonUtility::FromJsonValue(*parsed, save)) tutorialSaveState_ = save.fsmTutStep;
}

void Tutorial::AddSavePart(PersistanceManager& persistance) {
    persistance.AddPart(SavePart::Tutorial, this,
                        {.save = [this](SaveData& save) { save.tutorial = Save(); },
                         .load = [this](const SaveData& save) { Load(save.tutorial); }});
}

void Tutorial::DIContainerSetupDone() {
    // Without a persistence manager the step lives in memory only.
    if (auto* persistance = DIContainer::Get<PersistanceManager>()) AddSavePart(*persistance);
}
