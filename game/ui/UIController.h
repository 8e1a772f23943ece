#pragma once
// Opens and closes the game's windows. For now only what the windows below it call: the
// navigation requests, which the screens' routing completes.
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

class AbstractNavigationDataUI;

class UIController : public engine::Behaviour {
public:
    // Sends the player to the area the request names.
    virtual void Navigate(const AbstractNavigationDataUI* request);
    // A world point as the game camera shows it, in the interface's world space (the root
    // canvases' units are screen pixels); z is the camera's depth of the point.
    engine::Vector3 TransformPointFromWorldSpaceToUI(engine::Vector3 worldPoint) const;

    static void Reflect(engine::TypeBuilder<UIController>& t) { t.Base<engine::Behaviour>(); }
};
