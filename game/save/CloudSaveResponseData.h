#pragma once
// One reply of the cloud-save server, read from its JSON body.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "game/save/CloudSaveStatus.h"

struct CloudSaveResponseData {
    CloudSaveStatus status = CloudSaveStatus::None;
    std::string id;
    std::string state;       // the JSON of a CloudSaveData
    std::string message;     // a human-readable note
    std::string statePatch;  // the JSON of a server message

    // Status Error with message "Unknown": what a failed or unreadable transfer completes with.
    static const CloudSaveResponseData Error;
    // Status None, every text empty: no reply yet.
    static const CloudSaveResponseData Empty;

    CloudSaveStatus Status() const { return status; }
    const std::string& Id() const { return id; }
    const std::string& State() const { return state; }
    const std::string& Info() const { return message; }
    const std::string& Message() const { return statePatch; }

    // Nothing for a body that is not a JSON object with an integer status and text members.
    static std::optional<CloudSaveResponseData> FromJson(std::string_view body);

    static void Reflect(engine::TypeBuilder<CloudSaveResponseData>& t);
};
