#pragma once
// A level's button on the road map: a 3-D object the road-map controls click when a tap's ray
// hits it. Shows the level number, an active or a locked look (and a completed mark), a tint
// for the selected level, a press that sinks it and a pulsing highlight.
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PointerClickRaycast.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "game/world/objects/SceneEvent.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine
struct LevelData;
class WarplineToonShaderData;

class RoadMapButton : public engine::Behaviour, public engine::IRaycastPointerClickHandler {
public:
    engine::Event<LevelData*> Clicked;

    engine::Ref<engine::GameObject> activeObject;     // shown while the level can be played
    engine::Ref<engine::GameObject> disabledObject;   // shown while it is locked
    engine::Ref<engine::GameObject> completedObject;  // shown over an active button of a completed level
    engine::Ref<engine::TextMesh> levelIndexLabel;
    engine::Ref<WarplineToonShaderData> activeButtonColorizer;
    engine::Color normalColor;
    engine::Color selectColor;
    engine::Color highlightColor;
    float highlightAnimationSpeed = 1.0f;
    float highlightAnimationCycles = 0.0f;
    SceneEvent OnClick;
    engine::Ref<engine::Transform> animRoot;
    engine::Vector3 normalPosition;
    engine::Vector3 pressedPosition;
    float animationSpeed = 1.0f;

    LevelData* GetLevelData() const { return levelData; }
    bool IsActive() const { return isActive; }
    bool IsPressed() const { return isPressed; }

    // No level deactivates the button; levelIndex is the number shown.
    void Init(LevelData* levelData, int levelIndex, bool active);
    void OnPointerClick() override;
    void SetPressed(bool pressed);
    void SetSelected();
    void Highlight();

    static void Reflect(engine::TypeBuilder<RoadMapButton>& t);

private:
    void SetActive(bool active);
    engine::Routine PressAnimationRoutine(bool press);
    engine::Routine HighlightRoutine();

    LevelData* levelData = nullptr;
    bool isActive = false;
    bool isPressed = false;
    engine::RoutineHandle pressRoutine;
};
