/*
 * Converts enum fields to and from JSON through a table of names, in which the position of a name
 * is the value of its enumerator. An enum used with it must therefore count up from 0 in the order
 * of its table: "Float" at index 2 of the argument type names reads as the enumerator with value
 * 2.
 */
#pragma once
// Enum fields of animation and particle data written by name ("Greater", "Cone")
// instead of by number; reading takes either. Specialise FieldCodec<E> with it:
//   template <> struct FieldCodec<ParticleShapeType> : NamedEnumCodec<ParticleShapeType, kShapeNames> {};
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace engine {

template <class E, const auto& Names>
struct NamedEnumCodec {
    static void Write(E v, Json& out) {
        auto i = static_cast<size_t>(v);
        // A value outside the table has no name and is written as its number.
        if (i < Names.size())
            FieldCodec<std::string>::Write(std::string(Names[i]), out);
        else
            FieldCodec<long long>::Write(static_cast<long long>(i), out);
    }
    static void Read(const Json& in, E& v, ReadContext& ctx) {
        if (const std::string* name = codec::StringOf(in)) {
            const auto& text = *name;
            for (size_t i = 0; i < Names.size(); ++i) {
                if (Names[i] == text) {
                    v = static_cast<E>(i);
                    return;
                }
            }
            // A failed read reports to ctx and leaves v as it was.
            ctx.Fail("unknown value '" + text + "', expected one of " + NameList());
            return;
        }
        // A number must index the table: with five names, 0 to 4 are taken.
        if (long long i = 0; codec::IntegerOf(in, i) && i >= 0 && i < static_cast<long long>(Names.size())) {
            v = static_cast<E>(i);
            return;
        }
        codec::ExpectFailed(ctx, "a name", in);
    }
    static void Copy(E& d, const E& s, CopyContext&) { d = s; }

private:
    static std::string NameList() {
        std::string list;
        for (auto n : Names) list += (list.empty() ? "" : ", ") + std::string(n);
        return list;
    }
};

}  // namespace engine
