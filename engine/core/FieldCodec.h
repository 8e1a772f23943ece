#pragma once
// How each kind of field value is written to JSON, read from it and copied.
// Included by Reflection.h; specialise FieldCodec<V> for a new value type.
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// Lets a reference to a game object fill a component field and the other way
// round; installed by the runtime, which knows game objects.
using ObjectAdapter = Object* (*)(Object* target, bool (*accepts)(const Object*));
void SetObjectAdapter(ObjectAdapter adapter);
Object* AdaptObject(Object* target, bool (*accepts)(const Object*));

template <class T>
T* ObjectCast(Object* o) {
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    Object* adapted = AdaptObject(o, [](const Object* x) { return dynamic_cast<const T*>(x) != nullptr; });
    return adapted ? dynamic_cast<T*>(adapted) : nullptr;
}

template <class A>
A ArgumentAs(const Argument& a) {
    if constexpr (std::is_same_v<A, bool>) {
        if (auto* b = std::get_if<bool>(&a)) return *b;
        if (auto* i = std::get_if<int>(&a)) return *i != 0;
        return false;
    } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
        if (auto* i = std::get_if<int>(&a)) return static_cast<A>(*i);
        if (auto* f = std::get_if<float>(&a)) return static_cast<A>(static_cast<int>(*f));
        if (auto* b = std::get_if<bool>(&a)) return static_cast<A>(*b ? 1 : 0);
        return A{};
    } else if constexpr (std::is_floating_point_v<A>) {
        if (auto* f = std::get_if<float>(&a)) return static_cast<A>(*f);
        if (auto* i = std::get_if<int>(&a)) return static_cast<A>(*i);
        return A{};
    } else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>) {
        if (auto* s = std::get_if<std::string>(&a)) return A(*s);
        return A{};
    } else if constexpr (IsRef<A>::value) {
        if (auto* r = std::get_if<Ref<Object>>(&a)) return A(ObjectCast<typename IsRef<A>::Target>(r->get()));
        return A{};
    } else if constexpr (std::is_pointer_v<A>) {
        using T = std::remove_cv_t<std::remove_pointer_t<A>>;
        if (auto* r = std::get_if<Ref<Object>>(&a)) return ObjectCast<T>(r->get());
        return nullptr;
    } else {
        static_assert(sizeof(A) == 0, "unsupported method argument type");
    }
}

namespace codec {
void ExpectFailed(ReadContext& ctx, const char* what, const Json& got);
bool ReadFloatArray(const Json& in, float* out, size_t n, ReadContext& ctx, const char* what);
// The double whose shortest text equals the shortest text of `v` (0.1f is written 0.1).
double ShortestDouble(float v);
inline double ShortestDouble(double v) { return v; }
}  // namespace codec

template <class V, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(V) == 0, "no FieldCodec for this field type");
};

template <>
struct FieldCodec<bool> {
    static void Write(bool v, Json& out) { out = v; }
    static void Read(const Json& in, bool& v, ReadContext& ctx) {
        if (in.is_boolean()) v = in.get<bool>();
        else if (in.is_number_integer()) v = in.get<long long>() != 0;
        else codec::ExpectFailed(ctx, "a boolean", in);
    }
    static void Copy(bool& d, const bool& s, CopyContext&) { d = s; }
};

// A value outside the field's range is an error, as a wrong type is: it never wraps or truncates.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Write(V v, Json& out) { out = v; }
    static void Read(const Json& in, V& v, ReadContext& ctx) {
        if (in.is_number_unsigned()) {
            const auto u = in.get<unsigned long long>();
            if (!std::in_range<V>(u)) return OutOfRange(ctx, in);
            v = static_cast<V>(u);
        } else if (in.is_number_integer()) {
            const auto i = in.get<long long>();
            if (!std::in_range<V>(i)) return OutOfRange(ctx, in);
            v = static_cast<V>(i);
        } else if (in.is_number_float() && std::floor(in.get<double>()) == in.get<double>()) {
            // 2^digits is exact as a double, where the type's maximum may not be.
            const double d = in.get<double>();
            const double end = std::ldexp(1.0, std::numeric_limits<V>::digits);
            if (!(d < end && d >= (std::is_signed_v<V> ? -end : 0.0))) return OutOfRange(ctx, in);
            v = static_cast<V>(d);
        } else if (in.is_boolean()) {
            v = in.get<bool>() ? 1 : 0;
        } else {
            codec::ExpectFailed(ctx, "an integer", in);
        }
    }
    static void Copy(V& d, const V& s, CopyContext&) { d = s; }

private:
    static void OutOfRange(ReadContext& ctx, const Json& in) {
        const std::string range = "an integer from " + std::to_string(std::numeric_limits<V>::min()) + " to " +
                                  std::to_string(std::numeric_limits<V>::max());
        codec::ExpectFailed(ctx, range.c_str(), in);
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Write(V v, Json& out) {
        // JSON has no infinities or NaN; keep them as text so they read back.
        if (std::isfinite(v)) out = codec::ShortestDouble(v);
        else out = std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    }
    static void Read(const Json& in, V& v, ReadContext& ctx) {
        if (in.is_number()) v = static_cast<V>(in.get<double>());
        else if (in == "Infinity") v = std::numeric_limits<V>::infinity();
        else if (in == "-Infinity") v = -std::numeric_limits<V>::infinity();
        else if (in == "NaN") v = std::numeric_limits<V>::quiet_NaN();
        else codec::ExpectFailed(ctx, "a number", in);
    }
    static void Copy(V& d, const V& s, CopyContext&) { d = s; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    using U = std::underlying_type_t<V>;
    static void Write(V v, Json& out) { out = static_cast<long long>(v); }
    static void Read(const Json& in, V& v, ReadContext& ctx) {
        U u = static_cast<U>(v);
        FieldCodec<U>::Read(in, u, ctx);
        v = static_cast<V>(u);
    }
    static void Copy(V& d, const V& s, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static void Write(const std::string& v, Json& out) { out = v; }
    static void Read(const Json& in, std::string& v, ReadContext& ctx) {
        if (in.is_string()) v = in.get<std::string>();
        else if (in.is_null()) v.clear();
        else codec::ExpectFailed(ctx, "a string", in);
    }
    static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Write(const std::vector<E>& v, Json& out) {
        out = Json::array();
        for (const auto& e : v) {
            Json j;
            FieldCodec<E>::Write(e, j);
            out.push_back(std::move(j));
        }
    }
    static void Read(const Json& in, std::vector<E>& v, ReadContext& ctx);
    static void Copy(std::vector<E>& d, const std::vector<E>& s, CopyContext& ctx) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<E>::Copy(d[i], s[i], ctx);
    }
};

template <class E>
struct FieldCodec<std::map<std::string, E>> {
    using M = std::map<std::string, E>;
    static void Write(const M& v, Json& out) {
        out = Json::object();
        for (const auto& [k, e] : v) FieldCodec<E>::Write(e, out[k]);
    }
    static void Read(const Json& in, M& v, ReadContext& ctx);
    static void Copy(M& d, const M& s, CopyContext& ctx) {
        d.clear();
        for (const auto& [k, e] : s) FieldCodec<E>::Copy(d[k], e, ctx);
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    // References are data of scenes, never of records: written as null.
    static void Write(const Ref<T>&, Json& out) { out = nullptr; }
    static void Read(const Json& in, Ref<T>& v, ReadContext& ctx);
    static void Copy(Ref<T>& d, const Ref<T>& s, CopyContext& ctx) {
        T* original = s.get();
        Object* mapped = nullptr;
        if (original) {
            if constexpr (std::is_base_of_v<Object, T>) mapped = ctx.Find(original);
            else mapped = ctx.Find(dynamic_cast<const Object*>(original));
        }
        d = mapped ? Ref<T>(ObjectCast<T>(mapped)) : s;
    }
};

// An optional member: a key the text lacks leaves it as it is (none in a fresh record), null
// reads as none, any other value as present, read as far as it goes. None is written as the
// default value, so a reader that expects the member always finds one.
template <class V>
struct FieldCodec<std::optional<V>> {
    static void Write(const std::optional<V>& v, Json& out) {
        if (v) FieldCodec<V>::Write(*v, out);
        else FieldCodec<V>::Write(V{}, out);
    }
    static void Read(const Json& in, std::optional<V>& v, ReadContext& ctx) {
        if (in.is_null()) {
            v.reset();
            return;
        }
        V value{};
        FieldCodec<V>::Read(in, value, ctx);
        v = std::move(value);
    }
    static void Copy(std::optional<V>& d, const std::optional<V>& s, CopyContext& ctx) {
        if (!s) {
            d.reset();
            return;
        }
        if (!d) d.emplace();
        FieldCodec<V>::Copy(*d, *s, ctx);
    }
};

// A plain reflected record (not an Object): a JSON object of its fields.
template <class V>
struct FieldCodec<V, std::enable_if_t<Reflected<V> && !std::is_base_of_v<Object, V>>> {
    static void Write(const V& v, Json& out);
    static void Read(const Json& in, V& v, ReadContext& ctx);
    static void Copy(V& d, const V& s, CopyContext& ctx);
};

// Fixed-size float tuples: written as objects {"x":..}, read from objects or arrays.
template <class V, size_t N>
struct FloatTupleCodec {
    static void Write(const V& v, Json& out, const char* const (&names)[N]) {
        static_assert(sizeof(V) == N * sizeof(float));
        out = Json::object();
        const float* f = reinterpret_cast<const float*>(&v);
        for (size_t i = 0; i < N; ++i) FieldCodec<float>::Write(f[i], out[names[i]]);
    }
    static void Read(const Json& in, V& v, ReadContext& ctx, const char* const (&names)[N], const char* what) {
        float* f = reinterpret_cast<float*>(&v);
        if (in.is_array()) {
            codec::ReadFloatArray(in, f, N, ctx, what);
        } else if (in.is_object()) {
            for (size_t i = 0; i < N; ++i)
                if (auto it = in.find(names[i]); it != in.end()) FieldCodec<float>::Read(*it, f[i], ctx);
        } else {
            codec::ExpectFailed(ctx, what, in);
        }
    }
};

#define ENGINE_FLOAT_TUPLE_CODEC(TYPE, N, WHAT, ...)                                                     \
    template <>                                                                                        \
    struct FieldCodec<TYPE> {                                                                          \
        static constexpr const char* names[N] = {__VA_ARGS__};                                         \
        static void Write(const TYPE& v, Json& out) { FloatTupleCodec<TYPE, N>::Write(v, out, names); } \
        static void Read(const Json& in, TYPE& v, ReadContext& ctx) {                                  \
            FloatTupleCodec<TYPE, N>::Read(in, v, ctx, names, WHAT);                                   \
        }                                                                                              \
        static void Copy(TYPE& d, const TYPE& s, CopyContext&) { d = s; }                              \
    }
ENGINE_FLOAT_TUPLE_CODEC(Vector2, 2, "a vector of 2 numbers", "x", "y");
ENGINE_FLOAT_TUPLE_CODEC(Vector3, 3, "a vector of 3 numbers", "x", "y", "z");
ENGINE_FLOAT_TUPLE_CODEC(Vector4, 4, "a vector of 4 numbers", "x", "y", "z", "w");
ENGINE_FLOAT_TUPLE_CODEC(Color, 4, "a colour of 4 numbers", "r", "g", "b", "a");
ENGINE_FLOAT_TUPLE_CODEC(Rect, 4, "a rect of 4 numbers", "x", "y", "width", "height");
#undef ENGINE_FLOAT_TUPLE_CODEC

// Rotations: Euler degrees [x, y, z] in data, or a quaternion {x, y, z, w}.
template <>
struct FieldCodec<Quaternion> {
    static void Write(const Quaternion& q, Json& out);
    static void Read(const Json& in, Quaternion& q, ReadContext& ctx);
    static void Copy(Quaternion& d, const Quaternion& s, CopyContext&) { d = s; }
};

// Curves: {"keys": [{"time", "value", "inTangent", "outTangent"}]} or [[t, v], ...].
template <>
struct FieldCodec<AnimationCurve> {
    static void Write(const AnimationCurve& c, Json& out);
    static void Read(const Json& in, AnimationCurve& c, ReadContext& ctx);
    static void Copy(AnimationCurve& d, const AnimationCurve& s, CopyContext&) { d = s; }
};

}  // namespace engine
