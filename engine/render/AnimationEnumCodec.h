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
        if (i < Names.size())
            out = std::string(Names[i]);
        else
            out = static_cast<long long>(i);
    }
    static void Read(const Json& in, E& v, ReadContext& ctx) {
        if (in.is_string()) {
            const auto& text = in.get_ref<const std::string&>();
            for (size_t i = 0; i < Names.size(); ++i) {
                if (Names[i] == text) {
                    v = static_cast<E>(i);
                    return;
                }
            }
            ctx.Fail("unknown value '" + text + "', expected one of " + NameList());
            return;
        }
        if (in.is_number_integer() && in.get<long long>() >= 0 &&
            in.get<long long>() < static_cast<long long>(Names.size())) {
            v = static_cast<E>(in.get<long long>());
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
