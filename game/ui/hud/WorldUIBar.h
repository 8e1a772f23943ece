#pragma once
// A pooled health bar in the world: a background, the health and a burn slice that shows
// the health just lost, melting on real time. It follows its anchor late in each frame and
// goes back to its pool by itself once the anchor is destroyed or switched off.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Transform.h"
#include "game/core/PoolableBehaviour.h"

class WorldUIBar : public PoolableBehaviour {
public:
    engine::Ref<engine::SpriteRenderer> back;     // its width is the full bar
    engine::Ref<engine::SpriteRenderer> bar;      // the health
    engine::Ref<engine::SpriteRenderer> burnBar;  // the health just lost
    float indent = 0.0f;                          // width of the background a full bar leaves free
    float burnAnimationDelay = 0.5f;              // real seconds before a burn melts
    float burnAnimationSpeed = 2.0f;              // a burn lasts 1 / speed seconds

    // Follows the object, or the root of a WorldUIBarAnchor on it or below it.
    void SetAnchorPosition(engine::GameObject* object, bool dynamic);
    // A health fraction; a full bar is hidden. A shrink starts a burn unless one runs.
    void SetValue(float v);
    void SetColor(engine::Color color);
    void SetVisible(bool visible);
    engine::Vector2 ProgressToBarSize(float progress) const;
    void PushToPool() override;
    // Now when no burn runs, else once it ends.
    void PushToPoolAfterAnimation();

    float Value() const { return value; }
    bool IsBurning() const { return burnAnimationPlaying; }
    bool IsDynamic() const { return isDynamic; }
    bool HasAnchor() const { return static_cast<bool>(anchor); }
    engine::Vector2 Offset() const { return offset; }

    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<WorldUIBar>& t);

private:
    void Place();
    engine::Routine BurnAnimation(float burnSize, bool delay);

    float value = 1.0f;
    bool isDynamic = false;
    engine::Ref<engine::Transform> anchor;
    bool hadAnchor = false;  // an anchor was set: its loss sends the bar home
    engine::Vector2 offset;
    bool pushToPoolAfterAnimation = false;
    bool burnAnimationPlaying = false;
    engine::RoutineHandle burnRoutine;
};
