// The JSON side of the field codecs: what FieldCodec.h declares without the JSON header.
// FieldCodec.h is a part of Reflection.h, not a header of its own.
#include "engine/core/Reflection.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Json.h"

namespace engine {

namespace codec {
void SetNull(Json& out) { out = nullptr; }
// Starting from an empty array rather than null makes a vector without elements come out as [],
// since the vector codec then appends nothing.
void SetArray(Json& out) { out = Json::array(); }
void SetObject(Json& out) { out = Json::object(); }
// The reference points into the array's own storage, which the next append may move. Fill an
// element before adding another, as the vector codec does by writing each one straight into the
// result.
Json& Append(Json& array) {
    array.push_back(Json());
    return array.back();
}
Json& Member(Json& object, const std::string& key) { return object[key]; }
bool IsNull(const Json& in) { return in.is_null(); }
bool IsArray(const Json& in) { return in.is_array(); }
bool IsObject(const Json& in) { return in.is_object(); }
size_t Size(const Json& in) { return in.size(); }
// There is no bounds check here, so the caller keeps i below Size(array).
const Json& At(const Json& array, size_t i) { return array[i]; }
// A value that is not an object gives null too, because find returns end() for it. The pointer
// refers into the object itself and lasts only while that member stays in place.
const Json* Find(const Json& object, const std::string& key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
void ForEachMember(const Json& object, const std::function<void(const std::string& key, const Json& value)>& f) {
    for (auto it = object.begin(); it != object.end(); ++it) f(it.key(), it.value());
}
// The pointer refers to the text held inside the value, without a copy. get_ref throws on another
// type, hence the test before it.
const std::string* StringOf(const Json& in) { return in.is_string() ? &in.get_ref<const std::string&>() : nullptr; }
// A float fails even when it is whole, such as 3.0, and value is then left as it was.
bool IntegerOf(const Json& in, long long& value) {
    if (!in.is_number_integer()) return false;
    value = in.get<long long>();
    return true;
}

// "asset" wins when both keys hold strings, and a key with a non-string value is passed over:
// {"asset": 5, "ref": "a1"} gives Ref with "a1". contains comes before each lookup because
// operator[] on a const object must not be given a missing key.
ReferenceForm ReadReferenceForm(const Json& in) {
    if (in.is_null()) return {ReferenceForm::Null, {}};
    if (in.is_object() && in.contains("asset") && in["asset"].is_string())
        return {ReferenceForm::Asset, in["asset"].get<std::string>()};
    if (in.is_object() && in.contains("ref") && in["ref"].is_string())
        return {ReferenceForm::Ref, in["ref"].get<std::string>()};
    return {ReferenceForm::Other, {}};
}
}  // namespace codec

void FieldCodec<bool>::Write(bool v, Json& out) { out = v; }
// Integers count as true unless 0. Floats, strings and null are reported, and v keeps its value.
void FieldCodec<bool>::Read(const Json& in, bool& v, ReadContext& ctx) {
    if (in.is_boolean()) v = in.get<bool>();
    else if (in.is_number_integer()) v = in.get<long long>() != 0;
    else codec::ExpectFailed(ctx, "a boolean", in);
}

template <class V>
void FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>>::Write(V v, Json& out) {
    out = v;
}
template <class V>
void FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>>::Read(const Json& in, V& v,
                                                                                             ReadContext& ctx) {
    // This test comes first because is_number_integer also holds for unsigned values. Taken as
    // signed, 18446744073709551615 would turn into -1 and pass as an int.
    if (in.is_number_unsigned()) {
        const auto u = in.get<unsigned long long>();
        // std::in_range compares by mathematical value, without sign conversion, so 200 is refused
        // for a signed char. v is not touched on this path.
        if (!std::in_range<V>(u)) return OutOfRange(ctx, in);
        v = static_cast<V>(u);
    } else if (in.is_number_integer()) {
        const auto i = in.get<long long>();
        if (!std::in_range<V>(i)) return OutOfRange(ctx, in);
        v = static_cast<V>(i);
    } else if (in.is_number_float() && std::floor(in.get<double>()) == in.get<double>()) {
        // 2^digits is exact as a double, where the type's maximum may not be.
        const double d = in.get<double>();
        // For int, digits is 31, so end is 2147483648.0 and the accepted range is [-end, end). For
        // unsigned char it is 8, giving [0, 256).
        const double end = std::ldexp(1.0, std::numeric_limits<V>::digits);
        // An infinity equals its own floor and so gets this far; the comparison with the limits
        // turns it away before the cast, which would be undefined for it.
        if (!(d < end && d >= (std::is_signed_v<V> ? -end : 0.0))) return OutOfRange(ctx, in);
        v = static_cast<V>(d);
    } else if (in.is_boolean()) {
        v = in.get<bool>() ? 1 : 0;
    } else {
        codec::ExpectFailed(ctx, "an integer", in);
    }
}
template <class V>
void FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>>::OutOfRange(ReadContext& ctx,
                                                                                                   const Json& in) {
    // to_string promotes the narrow types to int, so a signed char's limits appear as the numbers
    // -128 and 127, not as characters.
    const std::string range = "an integer from " + std::to_string(std::numeric_limits<V>::min()) + " to " +
                              std::to_string(std::numeric_limits<V>::max());
    codec::ExpectFailed(ctx, range.c_str(), in);
}
// The member bodies are visible only in this source file, so a field of an integer type not listed
// here, such as char, compiles elsewhere but does not link. long and long long are distinct types
// even where their sizes match, so both are needed.
template struct FieldCodec<signed char>;
template struct FieldCodec<unsigned char>;
template struct FieldCodec<short>;
template struct FieldCodec<unsigned short>;
template struct FieldCodec<int>;
template struct FieldCodec<unsigned>;
template struct FieldCodec<long>;
template struct FieldCodec<unsigned long>;
// Enum fields also depend on this one, since their codec writes every enum as a long long.
template struct FieldCodec<long long>;
template struct FieldCodec<unsigned long long>;

// ShortestDouble is chosen by overload: a double passes through unchanged, while a float widened
// by a plain cast would be written as 0.10000000149011612 for 0.1f.
template <class V>
void FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>>::Write(V v, Json& out) {
    // JSON has no infinities or NaN; keep them as text so they read back.
    if (std::isfinite(v)) out = codec::ShortestDouble(v);
    else out = std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
}
// Comparing a value of another type with text yields false instead of throwing, so the names need
// no is_string test. They must match exactly, including case.
template <class V>
void FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>>::Read(const Json& in, V& v, ReadContext& ctx) {
    if (in.is_number()) v = static_cast<V>(in.get<double>());
    else if (in == "Infinity") v = std::numeric_limits<V>::infinity();
    else if (in == "-Infinity") v = -std::numeric_limits<V>::infinity();
    else if (in == "NaN") v = std::numeric_limits<V>::quiet_NaN();
    else codec::ExpectFailed(ctx, "a number", in);
}
template struct FieldCodec<float>;
template struct FieldCodec<double>;

void FieldCodec<std::string>::Write(const std::string& v, Json& out) { out = v; }
void FieldCodec<std::string>::Read(const Json& in, std::string& v, ReadContext& ctx) {
    // Null reads as empty text here, whereas the number codecs report it as an error.
    if (in.is_string()) v = in.get<std::string>();
    else if (in.is_null()) v.clear();
    else codec::ExpectFailed(ctx, "a string", in);
}

namespace {
// Fixed-size float tuples: written as objects {"x":..}, read from objects or arrays.
template <class V, size_t N>
struct FloatTupleCodec {
    static void Write(const V& v, Json& out, const char* const (&names)[N]) {
        // The float pointer below walks v as N consecutive floats. This checks only the size; the
        // order of names must also follow the order of the members in memory.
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
            // Components the object lacks keep their current value: {"y": 5} read into (1, 2, 3)
            // gives (1, 5, 3). Other keys are ignored.
            for (size_t i = 0; i < N; ++i)
                if (auto it = in.find(names[i]); it != in.end()) FieldCodec<float>::Read(*it, f[i], ctx);
        } else {
            codec::ExpectFailed(ctx, what, in);
        }
    }
};
}  // namespace

// names is the static array of the FieldCodec specialisation being defined. It is passed as a
// reference to an array of N, so an N that differs from the header's does not compile.
#define ENGINE_FLOAT_TUPLE_CODEC(TYPE, N, WHAT)                                                                  \
    void FieldCodec<TYPE>::Write(const TYPE& v, Json& out) { FloatTupleCodec<TYPE, N>::Write(v, out, names); } \
    void FieldCodec<TYPE>::Read(const Json& in, TYPE& v, ReadContext& ctx) {                                  \
        FloatTupleCodec<TYPE, N>::Read(in, v, ctx, names, WHAT);                                              \
    }
ENGINE_FLOAT_TUPLE_CODEC(Vector2, 2, "a vector of 2 numbers")
ENGINE_FLOAT_TUPLE_CODEC(Vector3, 3, "a vector of 3 numbers")
ENGINE_FLOAT_TUPLE_CODEC(Vector4, 4, "a vector of 4 numbers")
ENGINE_FLOAT_TUPLE_CODEC(Color, 4, "a colour of 4 numbers")
ENGINE_FLOAT_TUPLE_CODEC(Rect, 4, "a rect of 4 numbers")
#undef ENGINE_FLOAT_TUPLE_CODEC

}  // namespace engine
