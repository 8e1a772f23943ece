/*
 * Keeps the process-wide registry of reflected types, by name and by C++ type, answers queries
 * about a type's fields, methods and bases, and converts rotations and curves to and from Json.
 * Registrars fill the registry before main, and lookups then read it. Queries on a TypeInfo
 * recurse through its bases; where an object is involved, each step into a base passes the pointer
 * through that base's upcast, because a base subobject may lie at another address. Readers report
 * bad data to a ReadContext, which collects messages, so one pass can find several errors.
 */
#include "engine/core/Reflection.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Holds plain pointers and never frees them, so a registered TypeInfo must stay alive as long as
// lookups can happen.
struct Registry {
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

Registry& GetRegistry() {
    // Built on first use, so registrars in other translation units may run in any order during
    // static initialisation.
    static Registry r;
    return r;
}

std::string Demangled(std::type_index t) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : t.name();
    // The demangler allocates its result with malloc; the name was copied above, and free accepts
    // the null left by a failure.
    std::free(demangled);
    return name;
}

ObjectAdapter& Adapter() {
    static ObjectAdapter adapter = nullptr;
    return adapter;
}

}  // namespace

std::string ShortTypeName(const std::type_info& t) { return ShortTypeName(std::type_index(t)); }

std::string ShortTypeName(std::type_index t) {
    // A registered name wins over the demangled one, so messages use the same name as the data.
    if (auto* info = TypeRegistry::Find(t)) return info->name();
    std::string name = Demangled(t);
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    return name;
}

// Flattens base fields, then own fields, into a list built on the first call and reused
// afterwards, so bases and fields must be complete before anyone asks. The entries point at
// FieldInfo objects still held by the declaring types.
const std::vector<const FieldInfo*>& TypeInfo::fields() const {
    if (!allFieldsBuilt_) {
        for (const auto& b : bases_) {
            const auto& baseFields = b.type->fields();
            allFields_.insert(allFields_.end(), baseFields.begin(), baseFields.end());
        }
        for (const auto& f : ownFields_) allFields_.push_back(f.get());
        allFieldsBuilt_ = true;
    }
    return allFields_;
}

// Base fields come first in the list, so if a base and a derived type both declare a name, the
// base's field is found.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto* f : fields())
        if (f->name == fieldName) return f;
    return nullptr;
}

// One single field must carry all the requested bits; bits spread over several fields do not
// count.
bool TypeInfo::HasFieldFlags(unsigned flags) const {
    return std::any_of(fields().begin(), fields().end(), [flags](const FieldInfo* f) { return (f->flags & flags) == flags; });
}

// Own methods are searched before the bases, so a derived method hides a base one of the same
// name. A method found in a base expects that base's pointer, which Invoke supplies.
const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const auto& m : methods_)
        if (m.name == methodName) return &m;
    for (const auto& b : bases_)
        if (auto* m = b.type->FindMethod(methodName)) return m;
    return nullptr;
}

size_t detail::NextCastSlot() {
    static size_t next = 0;
    return next++;
}

void TypeInfo::RememberCast(size_t slot, std::ptrdiff_t offset) const {
    // Slots are handed out across all types, so one may lie far past the end: slot 5 in a table of
    // 2 grows it to 6 and marks entries 2 to 4 unknown.
    if (slot >= casts_.size()) casts_.resize(slot + 1, detail::kCastUnknown);
    casts_[slot] = offset;
}

bool TypeInfo::IsA(std::type_index other) const {
    if (type_ == other) return true;
    if (std::find(interfaces_.begin(), interfaces_.end(), other) != interfaces_.end()) return true;
    return std::any_of(bases_.begin(), bases_.end(), [&](const BaseInfo& b) { return b.type->IsA(other); });
}

// The callback gets the pointer adjusted to the class that declares the field, not the obj passed
// in at the top.
void TypeInfo::ForEachField(void* obj, const std::function<void(const FieldInfo&, void*)>& f) const {
    for (const auto& b : bases_) b.type->ForEachField(b.upcast(obj), f);
    for (const auto& field : ownFields_) f(*field, obj);
}

void TypeInfo::ForEachField(const void* obj, const std::function<void(const FieldInfo&, const void*)>& f) const {
    ForEachField(const_cast<void*>(obj), [&](const FieldInfo& field, void* p) { f(field, p); });
}

bool TypeInfo::Invoke(void* obj, std::string_view method, const Argument& arg) const {
    for (const auto& m : methods_) {
        if (m.name == method) {
            m.invoke(obj, arg);
            return true;
        }
    }
    for (const auto& b : bases_)
        if (b.type->Invoke(b.upcast(obj), method, arg)) return true;
    return false;
}

void TypeInfo::CopyFields(void* dst, const void* src, CopyContext& ctx) const {
    // Both objects need the upcast. The const_cast is there because upcast takes a non-const
    // pointer.
    for (const auto& b : bases_) b.type->CopyFields(b.upcast(dst), b.upcast(const_cast<void*>(src)), ctx);
    for (const auto& field : ownFields_) field->copy(dst, src, ctx);
}

void TypeRegistry::Add(const TypeInfo* type, std::string_view name) {
    auto& r = GetRegistry();
    // Data names a type by this name: a second type under it would silently take the first one's place.
    auto taken = r.byName.find(std::string(name));
    // Adding the same type again under its name is accepted; only a different type is refused,
    // before either map changes.
    if (taken != r.byName.end() && taken->second != type)
        throw std::logic_error("Reflection: two types are registered as '" + std::string(name) +
                               "': " + Demangled(taken->second->type()) + " and " + Demangled(type->type()));
    const_cast<TypeInfo*>(type)->name_ = std::string(name);
    r.byName[std::string(name)] = type;
    r.byType[type->type()] = type;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = GetRegistry();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = GetRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, t] : GetRegistry().byName) all.push_back(t);
    // The map has no defined order; sorting by name makes the result repeatable.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    return all;
}

// Registrars run before main, where an exception could not be caught: say why and stop.
detail::TypeRegistrar::TypeRegistrar(const TypeInfo* type, const char* name) {
    try {
        TypeRegistry::Add(type, name);
    } catch (const std::logic_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::abort();
    }
}

std::string ReadContext::Path() const {
    std::string p;
    for (const auto& s : path_) {
        // Index segments join without a dot: "items", "[2]", "name" gives "items[2].name".
        if (!p.empty() && !s.empty() && s[0] != '[') p += '.';
        p += s;
    }
    return p;
}

void ReadContext::Fail(std::string_view message) {
    std::string text = file_.empty() ? "" : file_ + ": ";
    std::string where = Path();
    if (!where.empty()) text += where + ": ";
    text += message;
    errors_.push_back(std::move(text));
}

// The callback is neither kept nor run here; the reference only leaves an error.
void ReadContext::DeferReference(const std::string& id, std::function<void(Object*)>) {
    Fail("reference '" + id + "' cannot be resolved here");
}

Object* ReadContext::ResolveAsset(const std::string& path, std::type_index) {
    Fail("asset '" + path + "' cannot be loaded here");
    return nullptr;
}

void SetObjectAdapter(ObjectAdapter adapter) { Adapter() = adapter; }

Object* AdaptObject(Object* target, bool (*accepts)(const Object*)) {
    return Adapter() ? Adapter()(target, accepts) : nullptr;
}

namespace codec {

void ExpectFailed(ReadContext& ctx, const char* what, const Json& got) {
    ctx.Fail(std::string("expected ") + what + ", got " + got.dump());
}

// Goes through the shortest text that reads back as the same float: 0.1f widened directly gives
// 0.10000000149, but this gives 0.1.
double ShortestDouble(float v) {
    char buffer[32];
    // to_chars writes no terminator, and strtod below needs one.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), v);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// On failure, elements before the bad one have already been written, so pass a scratch array, as
// the rotation reader does.
bool ReadFloatArray(const Json& in, float* out, size_t n, ReadContext& ctx, const char* what) {
    if (in.size() != n) {
        ExpectFailed(ctx, what, in);
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!in[i].is_number()) {
            ExpectFailed(ctx, what, in);
            return false;
        }
        out[i] = in[i].get<float>();
    }
    return true;
}

}  // namespace codec

void FieldCodec<Quaternion>::Write(const Quaternion& q, Json& out) {
    // The "w" key is what makes Read take these as quaternion components instead of Euler angles.
    out = Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
}

namespace {

// One member of a rotation object: absent gives `fallback`, anything but a number is reported.
float RotationMember(const Json& in, const char* key, float fallback, ReadContext& ctx, bool& ok) {
    auto it = in.find(key);
    if (it == in.end()) return fallback;
    if (!it->is_number()) {
        ScopedPath p(ctx, key);
        codec::ExpectFailed(ctx, "a number", *it);
        // Only ever cleared, so one flag covers several calls and each bad member is still
        // reported.
        ok = false;
        return fallback;
    }
    return it->get<float>();
}

}  // namespace

void FieldCodec<Quaternion>::Read(const Json& in, Quaternion& q, ReadContext& ctx) {
    if (in.is_array()) {
        float e[3];
        if (codec::ReadFloatArray(in, e, 3, ctx, "Euler angles [x, y, z]")) q = Quaternion::Euler(e[0], e[1], e[2]);
    } else if (in.is_object()) {
        bool ok = true;
        const float x = RotationMember(in, "x", 0.f, ctx, ok);
        const float y = RotationMember(in, "y", 0.f, ctx, ok);
        const float z = RotationMember(in, "z", 0.f, ctx, ok);
        // {"y": 90} is 90 degrees about y, while {"y": 1, "w": 0} is a half turn given as a
        // quaternion. On any error q keeps its old value.
        if (in.contains("w")) {
            const float w = RotationMember(in, "w", 1.f, ctx, ok);
            if (ok) q = Quaternion{x, y, z, w};
        } else if (ok) {
            q = Quaternion::Euler(x, y, z);
        }
    } else {
        codec::ExpectFailed(ctx, "a rotation", in);
    }
}

void FieldCodec<AnimationCurve>::Write(const AnimationCurve& c, Json& out) {
    out = Json::object();
    // Starting from an array makes a curve without keys write [], which Read accepts.
    Json keys = Json::array();
    for (const auto& k : c.keys()) {
        Json j = Json::object();
        FieldCodec<float>::Write(k.time, j["time"]);
        FieldCodec<float>::Write(k.value, j["value"]);
        FieldCodec<float>::Write(k.inTangent, j["inTangent"]);
        FieldCodec<float>::Write(k.outTangent, j["outTangent"]);
        keys.push_back(std::move(j));
    }
    out["keys"] = std::move(keys);
}

void FieldCodec<AnimationCurve>::Read(const Json& in, AnimationCurve& c, ReadContext& ctx) {
    // Accepts either an object with "keys" or the bare array of keys.
    const Json* keys = &in;
    if (in.is_object()) {
        auto it = in.find("keys");
        if (it == in.end()) {
            ctx.Fail("a curve needs \"keys\"");
            return;
        }
        keys = &*it;
    }
    if (!keys->is_array()) {
        codec::ExpectFailed(ctx, "a curve", in);
        return;
    }
    // Filled aside, so the early returns above leave c untouched. A malformed key is reported and
    // skipped, and the remaining keys still replace the old curve.
    AnimationCurve curve;
    for (const auto& k : *keys) {
        Keyframe key{};
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            // A two-element key such as [0, 1] leaves the last two values at 0.
            float v[4] = {0, 0, 0, 0};
            for (size_t i = 0; i < k.size(); ++i) FieldCodec<float>::Read(k[i], v[i], ctx);
            key = Keyframe{v[0], v[1], v[2], v[3]};
        } else if (k.is_object()) {
            auto get = [&](const char* name, float& f) {
                if (auto it = k.find(name); it != k.end()) FieldCodec<float>::Read(*it, f, ctx);
            };
            get("time", key.time);
            get("value", key.value);
            get("inTangent", key.inTangent);
            get("outTangent", key.outTangent);
        } else {
            codec::ExpectFailed(ctx, "a key", k);
            continue;
        }
        curve.AddKey(key);
    }
    c = std::move(curve);
}

}  // namespace engine
