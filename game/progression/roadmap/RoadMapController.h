#pragma once
// The road map of one level set: binds the set's levels to the scene's buttons (in z order),
// marks the level to play next, puts the camera on the level played last and glides on when
// that one was just completed; relays a clicked button as the chosen level.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
struct LevelData;
class LevelsData;
class RoadMapButton;
class RoadMapControls;

class RoadMapController : public engine::Behaviour {
public:
    static constexpr float GLIDE_DELAY = 0.5f;  // real seconds before gliding on after a completion

    engine::Event<LevelData*> LevelSelected;

    engine::Ref<RoadMapControls> camControls;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> highlightObject;  // on the level to play next
    engine::Ref<engine::GameObject> pressObject;      // on the pressed button
    engine::Ref<engine::Transform> buttonsRoot;

    void Init(LevelsData* set);
    // The camera and the controls together.
    void Render(bool render);
    // Off also stops the running glides.
    void SetControlsActive(bool active);
    void MoveToLevel(int levelIndex, bool highlight, float speed);
    void MoveToNextLevel();
    RoadMapButton* GetLevelButton(const LevelData* level) const;
    // Nothing outside 0 .. count - 1.
    RoadMapButton* GetLevelButton(int index) const;
    // The button after the level's when it is completed, else its own, kept in the list.
    bool FindNextLevelButton(const LevelData* level, RoadMapButton*& button) const;
    void UnpressAllButtons();
    engine::Vector2 WorldPointToViewPoint(engine::Vector3 worldPoint) const;

    LevelsData* GetLevelsData() const { return levelsData; }
    // By world z, nearest first; button i shows level i.
    const std::vector<engine::Ref<RoadMapButton>>& LevelsButtons() const { return levelsButtons; }
    bool IsGliding() const;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<RoadMapController>& t);

private:
    void CollectButtons();
    void StartGlide(float fromZ, float toZ, float delay, float speed);
    void StopGlides();
    engine::Routine GlideRoutine(float fromZ, float toZ, float delay, float speed);
    void HandleButtonClick(LevelData* level);
    static float ZOf(const RoadMapButton* button);

    std::vector<engine::Ref<RoadMapButton>> levelsButtons;
    LevelsData* levelsData = nullptr;
    std::vector<engine::RoutineHandle> glides;
};
