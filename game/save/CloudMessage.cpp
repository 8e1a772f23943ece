/*
 * Turns the JSON text of a server message into a CloudMessage and back. Deserialize passes the
 * text to Read, which lays it over the JSON of CloudMessage::Empty, checks both members' types and
 * hands the grant, JSON inside a string, to ReadGrant. Failures travel as exceptions: an amount
 * out of range is caught in Read and marks the message as rejected, while the others reach
 * Deserialize, which logs them and returns a default message. So forceLoad survives a grant that
 * is out of range, but not one that is unreadable.
 */
#include "game/save/CloudMessage.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"
#include "engine/runtime/JsonUtility.h"

const CloudMessage CloudMessage::Empty{};

namespace {

constexpr const char* FORCE_LOAD_KEY = "forceLoad";
constexpr const char* GIVE_RESOURCES_KEY = "giveResources";

// A member name ("Coin") or a member's number ("1").
ResourceType ReadResourceType(const std::string& key) {
    if (std::optional<ResourceType> named = ParseResourceType(key)) return *named;
    int value = -1;
    // from_chars stops at the first character it cannot use: "1x" reads as 1 with `end` short of
    // the key's end, so both checks are needed.
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    bool isNumber = error == std::errc() && end == key.data() + key.size();
    // The range is checked before the cast, and the name after it, because a cast alone would
    // accept numbers that belong to no member.
    if (isNumber && value >= 0 && value <= 255) {
        auto type = static_cast<ResourceType>(value);
        if (!ResourceTypeName(type).empty()) return type;
    }
    throw std::runtime_error("unknown resource type '" + key + "'");
}

// A grant that reads but asks for an amount a grant cannot give.
struct GrantOutOfRange : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A grant text of "null" gives no grant, while "{}" gives an empty one. One bad entry throws and
// drops the whole map, so a grant is not given in part.
std::optional<ResourceMap> ReadGrant(const std::string& text) {
    std::optional<engine::Json> json = engine::JsonUtility::Parse(text);
    if (!json) throw std::runtime_error("the grant is not JSON");
    if (json->is_null()) return std::nullopt;
    if (!json->is_object()) throw std::runtime_error("the grant is not a JSON object");
    ResourceMap grant;
    for (auto it = json->begin(); it != json->end(); ++it) {
        const engine::Json& count = it.value();
        if (!count.is_number_integer()) throw std::runtime_error("the grant of '" + it.key() + "' is not a count");
        // A grant only adds: a negative amount would take from the player.
        if (count.is_number_unsigned() ? count.get<uint64_t>() > INT32_MAX
                                       : count.get<int64_t>() < 0 || count.get<int64_t>() > INT32_MAX)
            throw GrantOutOfRange("the grant of '" + it.key() + "' is " + count.dump() +
                                  ", not an amount from 0 to " + std::to_string(INT32_MAX));
        // The range check has passed, so the conversion to int loses nothing. The key is read
        // after the amount: an unknown type with a negative amount counts as out of range.
        grant.Set(ReadResourceType(it.key()), count.get<int>());
    }
    return grant;
}

// Members of `patch` replace those of `target`; arrays are joined as a union.
void MergeInto(engine::Json& target, const engine::Json& patch) {
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        auto found = target.find(it.key());
        if (found != target.end() && found->is_array() && it.value().is_array()) {
            // With [1,2] in the target and [2,3] in the patch the result is [1,2,3].
            for (const engine::Json& item : it.value())
                if (std::find(found->begin(), found->end(), item) == found->end()) found->push_back(item);
        } else if (found != target.end() && found->is_object() && it.value().is_object()) {
            MergeInto(*found, it.value());
        } else {
            // Adds a missing member too, and stores a null as a value instead of removing the
            // member.
            target[it.key()] = it.value();
        }
    }
}

CloudMessage Read(std::string_view text) {
    // Starting from the defaults puts both keys in place: {"forceLoad":true} merges to a message
    // whose "giveResources" is null.
    engine::Json merged = engine::Json::parse(CloudMessage::Empty.ToString());
    std::optional<engine::Json> patch = engine::JsonUtility::Parse(text);
    if (!patch) throw std::runtime_error("the message is not JSON");
    if (!patch->is_object()) throw std::runtime_error("the message is not a JSON object");
    MergeInto(merged, *patch);

    const engine::Json& force = merged[FORCE_LOAD_KEY];
    const engine::Json& grant = merged[GIVE_RESOURCES_KEY];
    if (!force.is_boolean()) throw std::runtime_error("\"forceLoad\" is not a boolean");
    if (!grant.is_null() && !grant.is_string()) throw std::runtime_error("\"giveResources\" is not a text");

    CloudMessage message;
    // Set before the grant is read, so a rejected grant still leaves the force flag in the
    // message.
    message.forceLoad = force.get<bool>();
    if (!grant.is_string()) return message;
    try {
        message.giveResources = ReadGrant(grant.get<std::string>());
    } catch (const GrantOutOfRange& rejected) {
        engine::Log::Error(std::string("[CloudMessage] cannot read the server's message: ") +
                           engine::EscapeForLog(rejected.what()) + "; the grant is rejected and stays unhandled");
        message.grantRejected = true;
    }
    return message;
}

}  // namespace

CloudMessage CloudMessage::Deserialize(std::string_view text) {
    try {
        return Read(text);
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("[CloudMessage] cannot read the server's message: ") +
                           engine::EscapeForLog(failure.what()));
        return CloudMessage{};
    }
}

// grantRejected is not written: a rejected message comes out with a null grant.
std::string CloudMessage::ToString() const {
    engine::Json json = engine::Json::object();
    json[FORCE_LOAD_KEY] = forceLoad;
    if (giveResources) {
        engine::Json grant = engine::Json::object();
        for (const auto& [type, count] : *giveResources) grant[std::string(ResourceTypeName(type))] = count;
        json[GIVE_RESOURCES_KEY] = grant.dump();
    } else {
        json[GIVE_RESOURCES_KEY] = nullptr;
    }
    return json.dump();
}
