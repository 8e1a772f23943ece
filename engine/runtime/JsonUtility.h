#pragma once
// Record JSON through reflection: members in declaration order, compact,
// nested records and arrays; a member missing from the text keeps its default.
// Doubles are written so they read back exactly; floats in their shortest form.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Reflection.h"

namespace engine {

struct JsonUtility {
    template <class T>
    static std::string ToJson(const T& record, bool pretty = false) {
        Json j;
        FieldCodec<T>::Write(record, j);
        return pretty ? j.dump(4) : j.dump();
    }
    template <class T>
    static Json ToJsonValue(const T& record) {
        Json j;
        FieldCodec<T>::Write(record, j);
        return j;
    }

    // Reads what it can into `record`; false with `error` set when the text is not
    // JSON or a member has the wrong type. Never throws.
    template <class T>
    static bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
        std::optional<Json> j = Parse(text, error);
        if (!j) return false;
        return FromJsonValue(*j, record, error);
    }
    template <class T>
    static bool FromJsonValue(const Json& j, T& record, std::string* error = nullptr) {
        ReadContext ctx;
        FieldCodec<T>::Read(j, record, ctx);
        if (!ctx.ok() && error) *error = ctx.errors().front();
        return ctx.ok();
    }
    template <class T>
    static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
        T record{};
        if (!FromJsonOverwrite(text, record, error)) return std::nullopt;
        return record;
    }

    // Parses without throwing; the error names the position.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
