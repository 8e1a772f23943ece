#pragma once
// The question the save-resolve window puts to the player: the save on the device or the
// newer one in the cloud. The window calls one of the two Resolve operations and closes; only
// the first answer runs the action, so a double tap cannot apply both saves.
#include <functional>
#include <string>
#include <utility>

#include "game/save/SaveData.h"

class CloudSaveResolveActionData {
public:
    using ResolveAction = std::function<void(const SaveData&)>;

    CloudSaveResolveActionData(SaveData local, CloudSaveData cloud, ResolveAction action)
        : localSave(std::move(local)), cloudSave(std::move(cloud)), resolveAction(std::move(action)) {}

    SaveData localSave;
    CloudSaveData cloudSave;
    ResolveAction resolveAction;  // takes the chosen save

    // Keeps the device's save.
    void ResolveUsingLocal();
    // The device's save with the cloud's levels, knives, resources, store and tutorial.
    void ResolveUsingCloud();
    // One of the two answers has run.
    bool IsResolved() const { return resolved_; }
    // When the cloud save was made, in the device's local time and date-and-time format.
    std::string GetCloudSaveInfo() const;

private:
    // Marks the question answered; false when it already was.
    bool TakeAnswer();

    bool resolved_ = false;
};
