/*
 * Turns the JSON parser's exceptions into an empty result, with the message stored when `error` is
 * given.
 */
#include "engine/runtime/JsonUtility.h"

namespace engine {

std::optional<Json> JsonUtility::Parse(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
