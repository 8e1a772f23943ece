#pragma once
// The in-level column of pick badges: a gain of a resource refreshes its badge while that one
// lives, else pops a new badge at the top and slides the older ones down into a column.
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Routine.h"
#include "game/progression/data/ResourceType.h"
#include "game/ui/effects/RectTransformBehaviour.h"

class ResourcePickElement;
class ResourcesStorage;

class ResourcePickIndicator : public RectTransformBehaviour {
public:
    // Set in the editor.
    engine::Vector2 elementsOffset;
    int maxElementsCount = 3;
    engine::AnimationCurve moveCurve;  // the slide; its duration is the time of its last key
    engine::Ref<ResourcePickElement> pickPrefab;

    engine::Ref<ResourcesStorage> resourcesStorage;  // injected

    void HandleResourceChange(ResourceType resType, int count, int delta);
    // The badges on show, newest first.
    const std::vector<ResourcePickElement*>& Elements() const { return resIndicators; }

    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<ResourcePickIndicator>& t);

private:
    void CheckMoveElements();
    void HandleElementPushed(ResourcePickElement* element);
    engine::Routine Slide();

    std::vector<ResourcePickElement*> resIndicators;
    std::vector<engine::SubscriptionId> pushSubscriptions_;  // beside resIndicators
    engine::RoutineHandle slide_{};
};
