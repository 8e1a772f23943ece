/*
 * Reads a server reply from JSON: FromJson checks the status by hand, then fills the struct
 * through the names given in Reflect, which are therefore the wire names.
 */
#include "game/save/CloudSaveResponseData.h"

#include "engine/runtime/JsonUtility.h"

const CloudSaveResponseData CloudSaveResponseData::Error{.status = CloudSaveStatus::Error,
                                                         .message = "Unknown"};
const CloudSaveResponseData CloudSaveResponseData::Empty{};

void CloudSaveResponseData::Reflect(engine::TypeBuilder<CloudSaveResponseData>& t) {
    t.Field("status", &CloudSaveResponseData::status)
        .Field("id", &CloudSaveResponseData::id)
        .Field("state", &CloudSaveResponseData::state)
        .Field("message", &CloudSaveResponseData::message)
        .Field("statePatch", &CloudSaveResponseData::statePatch);
}

std::optional<CloudSaveResponseData> CloudSaveResponseData::FromJson(std::string_view body) {
    std::optional<engine::Json> json = engine::JsonUtility::Parse(body);
    // A reply without a status is not a reply: reading it would default to some status.
    if (!json || !json->is_object() || !json->contains("status")) return std::nullopt;
    // A status such as 1.5 or "1" is refused here, before the reflected read.
    if (!(*json)["status"].is_number_integer()) return std::nullopt;
    CloudSaveResponseData reply;
    // The target is a local, so a read that fails halfway hands no partly filled reply to the
    // caller.
    if (!engine::JsonUtility::FromJsonValue(*json, reply)) return std::nullopt;
    return reply;
}

REFLECT_TYPE(CloudSaveResponseData);
