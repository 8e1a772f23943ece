#pragma once
// Owns the tutorial graph, and saves and restores the tutorial's progress.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/runtime/Component.h"
#include "game/core/IDIContainerCallbackReceiver.h"

class PersistanceManager;

struct TutorialSaveData {
    int32_t fsmTutStep = 0;  // the graph's saved step

    static void Reflect(engine::TypeBuilder<TutorialSaveData>& t) { t.Field("fsmTutStep", &TutorialSaveData::fsmTutStep); }
};

class Tutorial : public engine::Behaviour, public IDIContainerCallbackReceiver {
public:
    static constexpr const char* FSM_TUT_STEP_VAR = "tutorialSaveState";
    static constexpr const char* FSM_SKIP_TUT_VAR = "skipTutorial";

    // The JSON of the tutorial's save record with the current step.
    std::string Save() const;
    // Takes the step from the text when it parses; otherwise changes nothing.
    void Load(std::string_view json);
    // Hands the persistence manager this service's part of the save; done at set-up.
    void AddSavePart(PersistanceManager& persistance);
    void DIContainerSetupDone() override;

    // The graph's blackboard variables.
    int TutorialSaveState() const { return tutorialSaveState_; }
    void SetTutorialSaveState(int step) { tutorialSaveState_ = step; }
    bool SkipTutorialRequested() const { return skipTutorial_; }
    void SkipTutorial() { skipTutorial_ = true; }

    static void Reflect(engine::TypeBuilder<Tutorial>& t);

private:
    // Held here until the graph runner owns the blackboard.
    int tutorialSaveState_ = 0;
    bool skipTutorial_ = false;
};
