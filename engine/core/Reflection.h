#pragma once
// Reflection: each reflected type lists its named fields, base types, interfaces
// and methods. The same lists serve scene loading, Instantiate, record JSON,
// injection of services, editor-wired events and animation events.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/core/Object.h"

namespace engine {

class TypeInfo;
class ReadContext;
class CopyContext;
template <class T>
class TypeBuilder;
template <class T>
const TypeInfo& TypeOf();

enum FieldFlags : unsigned {
    FieldNone = 0,
    FieldInject = 1,  // filled from the service container, not from data
};

// The argument of a method called by name: nothing, or one value from data.
using Argument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

struct FieldInfo {
    std::string name;
    unsigned flags = FieldNone;
    std::type_index valueType = typeid(void);
    std::function<void(const void* obj, Json& out)> write;
    std::function<void(void* obj, const Json& in, ReadContext& ctx)> read;
    std::function<void(void* dst, const void* src, CopyContext& ctx)> copy;
    std::function<float*(void* obj)> floatRef;   // set for float fields (animation curves drive them)
    std::function<void(void* obj, Object* value)> assignObject;  // set for Ref<T> fields
    std::function<bool(const Object*)> acceptsObject;            // Ref<T> fields: is the value a T?
};

struct MethodInfo {
    std::string name;
    int argumentCount = 0;
    std::function<void(void* obj, const Argument& arg)> invoke;
};

struct BaseInfo {
    const TypeInfo* type;
    void* (*upcast)(void*);
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    // Own fields first of the bases (in base order), then this type's, in declaration order.
    const std::vector<const FieldInfo*>& fields() const;
    const FieldInfo* FindField(std::string_view name) const;
    // Whether any field, own or inherited, carries all of `flags` (FieldInject).
    bool HasFieldFlags(unsigned flags) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const std::vector<BaseInfo>& bases() const { return bases_; }
    const std::vector<std::type_index>& interfaces() const { return interfaces_; }
    bool IsA(std::type_index other) const;
    // Bits of the optional virtual calls the type overrides, numbered by the root class
    // that declares them (Behaviour's frame calls); all set when the type cannot tell.
    unsigned overrides() const { return overrides_; }
    // `o`, an object of exactly this type, as a To: what dynamic_cast gives, remembered
    // per To so later lookups read one slot instead of walking the class tree. Main thread.
    template <class To>
    To* Cast(Object* o) const;
    bool CanCreate() const { return static_cast<bool>(create_); }
    // A new default instance; for Object-derived types only.
    std::unique_ptr<Object> Create() const { return create_ ? create_() : nullptr; }
    // The reflected subobject inside an object of this type, for field access.
    void* FromObject(Object* o) const { return fromObject_ ? fromObject_(o) : nullptr; }
    const void* FromObject(const Object* o) const { return FromObject(const_cast<Object*>(o)); }

    // Walks fields with the pointer adjusted to the type that declares each.
    void ForEachField(void* obj, const std::function<void(const FieldInfo&, void*)>& f) const;
    void ForEachField(const void* obj, const std::function<void(const FieldInfo&, const void*)>& f) const;
    // Finds a method here or in a base and calls it; false when there is none.
    bool Invoke(void* obj, std::string_view method, const Argument& arg) const;
    // Copies every field from src to dst (both of this type), remapping references.
    void CopyFields(void* dst, const void* src, CopyContext& ctx) const;

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend const TypeInfo& TypeOf();
    friend class TypeRegistry;
    explicit TypeInfo(std::type_index t) : type_(t) {}

    std::string name_;
    std::type_index type_;
    std::vector<std::unique_ptr<FieldInfo>> ownFields_;
    std::vector<MethodInfo> methods_;
    std::vector<BaseInfo> bases_;
    std::vector<std::type_index> interfaces_;
    std::function<std::unique_ptr<Object>()> create_;
    void* (*fromObject_)(Object*) = nullptr;
    unsigned overrides_ = ~0u;
    // Per cast target (a slot each): where the target lands from the Object, or a marker.
    mutable std::vector<std::ptrdiff_t> casts_;
    void RememberCast(size_t slot, std::ptrdiff_t offset) const;
    mutable std::vector<const FieldInfo*> allFields_;
    mutable bool allFieldsBuilt_ = false;
};

// Types by name, for data that names a component or tuning type.
class TypeRegistry {
public:
    // Names the type; data refers to it by this name. Throws std::logic_error naming both
    // types when another type already has the name (REFLECT_TYPE then stops the start-up).
    static void Add(const TypeInfo* type, std::string_view name);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static std::vector<const TypeInfo*> All();
};

template <class T>
concept Reflected = requires(TypeBuilder<T>& b) { T::Reflect(b); };

// Gathers errors while data is read; each names the file and the path inside it.
class ReadContext {
public:
    explicit ReadContext(std::string file = {}) : file_(std::move(file)) {}
    virtual ~ReadContext() = default;

    const std::string& file() const { return file_; }
    void Push(std::string segment) { path_.push_back(std::move(segment)); }
    void Pop() { path_.pop_back(); }
    std::string Path() const;
    void Fail(std::string_view message);
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }

    // A reference {"ref": id} inside the same file; resolved once every object exists.
    virtual void DeferReference(const std::string& id, std::function<void(Object*)> assign);
    // An asset {"asset": path}; null (with an error) when the data has no such asset.
    virtual Object* ResolveAsset(const std::string& path, std::type_index expected);
    // Whether reference fields are allowed (records such as saves have none).
    virtual bool AllowsReferences() const { return false; }

private:
    std::string file_;
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
};

struct ScopedPath {
    ScopedPath(ReadContext& c, std::string s) : ctx(c) { ctx.Push(std::move(s)); }
    ~ScopedPath() { ctx.Pop(); }
    ReadContext& ctx;
};

// Maps originals to copies while a tree is duplicated.
class CopyContext {
public:
    void Map(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine

#include "engine/core/FieldCodec.h"

namespace engine {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class V>
    TypeBuilder& Field(std::string name, V T::*member, unsigned flags = FieldNone) {
        auto f = std::make_unique<FieldInfo>();
        f->name = std::move(name);
        f->flags = flags;
        f->valueType = typeid(V);
        f->write = [member](const void* obj, Json& out) {
            FieldCodec<V>::Write(static_cast<const T*>(obj)->*member, out);
        };
        f->read = [member](void* obj, const Json& in, ReadContext& ctx) {
            FieldCodec<V>::Read(in, static_cast<T*>(obj)->*member, ctx);
        };
        f->copy = [member](void* dst, const void* src, CopyContext& ctx) {
            FieldCodec<V>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, ctx);
        };
        if constexpr (std::is_same_v<V, float>) {
            f->floatRef = [member](void* obj) { return &(static_cast<T*>(obj)->*member); };
        }
        if constexpr (IsRef<V>::value) {
            using Target = typename IsRef<V>::Target;
            f->assignObject = [member](void* obj, Object* value) {
                static_cast<T*>(obj)->*member = V(ObjectCast<Target>(value));
            };
            f->acceptsObject = [](const Object* o) { return ObjectCast<Target>(const_cast<Object*>(o)) != nullptr; };
        }
        info_.ownFields_.push_back(std::move(f));
        return *this;
    }
    // A field filled by the service container.
    template <class V>
    TypeBuilder& Inject(std::string name, V T::*member) {
        return Field(std::move(name), member, FieldInject);
    }

    template <class R>
    TypeBuilder& Method(std::string name, R (T::*method)()) {
        info_.methods_.push_back({std::move(name), 0, [method](void* obj, const Argument&) {
                                      (static_cast<T*>(obj)->*method)();
                                  }});
        return *this;
    }
    template <class R, class P>
    TypeBuilder& Method(std::string name, R (T::*method)(P)) {
        using Arg = std::remove_cvref_t<P>;
        info_.methods_.push_back({std::move(name), 1, [method](void* obj, const Argument& a) {
                                      (static_cast<T*>(obj)->*method)(ArgumentAs<Arg>(a));
                                  }});
        return *this;
    }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.bases_.push_back({&TypeOf<B>(), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
        return *this;
    }
    template <class I>
    TypeBuilder& Interface() {
        static_assert(std::is_base_of_v<I, T>);
        info_.interfaces_.push_back(typeid(I));
        return *this;
    }

private:
    TypeInfo& info_;
};

// Demangled-free type names: the name given at registration, or the C++ one.
std::string ShortTypeName(const std::type_info& t);
std::string ShortTypeName(std::type_index t);

// The reflection of T, built on first use.
template <class T>
const TypeInfo& TypeOf() {
    static TypeInfo* info = [] {
        auto* i = new TypeInfo(typeid(T));
        i->name_ = ShortTypeName(typeid(T));
        if constexpr (std::is_base_of_v<Object, T>) {
            i->fromObject_ = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                i->create_ = [] { return std::unique_ptr<Object>(new T()); };
            }
        }
        if constexpr (requires { T::template OverridesOf<T>(); }) i->overrides_ = T::template OverridesOf<T>();
        TypeBuilder<T> builder(*i);
        if constexpr (Reflected<T>) T::Reflect(builder);
        return i;
    }();
    return *info;
}

namespace detail {
inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNone = PTRDIFF_MIN + 1;
size_t NextCastSlot();
}  // namespace detail

template <class To>
To* TypeInfo::Cast(Object* o) const {
    static const size_t slot = detail::NextCastSlot();
    if (slot < casts_.size()) {
        const std::ptrdiff_t offset = casts_[slot];
        if (offset == detail::kCastNone) return nullptr;
        if (offset != detail::kCastUnknown) return reinterpret_cast<To*>(reinterpret_cast<char*>(o) + offset);
    }
    To* cast = dynamic_cast<To*>(o);
    // Every object of one exact type lands at the same place, so one answer serves them all.
    if (std::type_index(typeid(*o)) == type_)
        RememberCast(slot, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(o) : detail::kCastNone);
    return cast;
}

namespace detail {
struct TypeRegistrar {
    TypeRegistrar(const TypeInfo* type, const char* name);
};
}  // namespace detail

}  // namespace engine

// Registers a type by name so data can name it: REFLECT_TYPE(Knife) in Knife.cpp.
#define ENGINE_CONCAT_(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_(a, b)
#define REFLECT_TYPE_NAMED(T, NAME) \
    static ::engine::detail::TypeRegistrar ENGINE_CONCAT(reflectRegistrar_, __COUNTER__)(&::engine::TypeOf<T>(), NAME)
#define REFLECT_TYPE(T) REFLECT_TYPE_NAMED(T, #T)

// Template bodies that need the whole of reflection.
namespace engine {

template <class E>
void FieldCodec<std::vector<E>>::Read(const Json& in, std::vector<E>& v, ReadContext& ctx) {
    if (codec::IsNull(in)) {
        v.clear();
        return;
    }
    if (!codec::IsArray(in)) {
        codec::ExpectFailed(ctx, "an array", in);
        return;
    }
    v.clear();
    const size_t size = codec::Size(in);
    v.resize(size);
    for (size_t i = 0; i < size; ++i) {
        ScopedPath p(ctx, "[" + std::to_string(i) + "]");
        FieldCodec<E>::Read(codec::At(in, i), v[i], ctx);
    }
}

template <class E>
void FieldCodec<std::map<std::string, E>>::Read(const Json& in, M& v, ReadContext& ctx) {
    if (!codec::IsObject(in)) {
        codec::ExpectFailed(ctx, "an object", in);
        return;
    }
    v.clear();
    codec::ForEachMember(in, [&](const std::string& key, const Json& value) {
        ScopedPath p(ctx, key);
        FieldCodec<E>::Read(value, v[key], ctx);
    });
}

template <class T>
void FieldCodec<Ref<T>>::Read(const Json& in, Ref<T>& v, ReadContext& ctx) {
    const codec::ReferenceForm form = codec::ReadReferenceForm(in);
    if (form.kind == codec::ReferenceForm::Null) {
        v = nullptr;
        return;
    }
    if (form.kind == codec::ReferenceForm::Asset) {
        Object* asset = ctx.ResolveAsset(form.text, typeid(T));
        if (!asset) return;
        T* typed = ObjectCast<T>(asset);
        if (!typed) ctx.Fail("asset '" + form.text + "' is not a " + ShortTypeName(typeid(T)));
        v = Ref<T>(typed);
        return;
    }
    if (form.kind == codec::ReferenceForm::Ref) {
        if (!ctx.AllowsReferences()) {
            ctx.Fail("references are not allowed here");
            return;
        }
        std::string id = form.text;
        std::string where = ctx.Path();
        ctx.DeferReference(id, [&v, &ctx, id, where](Object* target) {
            T* typed = ObjectCast<T>(target);
            if (!typed) {
                ctx.Push(where);
                ctx.Fail("reference '" + id + "' is not a " + ShortTypeName(typeid(T)));
                ctx.Pop();
            }
            v = Ref<T>(typed);
        });
        return;
    }
    codec::ExpectFailed(ctx, "a reference {\"ref\": id}, an asset {\"asset\": path} or null", in);
}

template <class V>
void FieldCodec<V, std::enable_if_t<Reflected<V> && !std::is_base_of_v<Object, V>>>::Write(const V& v, Json& out) {
    codec::SetObject(out);
    TypeOf<V>().ForEachField(static_cast<const void*>(&v), [&](const FieldInfo& f, const void* p) {
        if (!(f.flags & FieldInject)) f.write(p, codec::Member(out, f.name));
    });
}

template <class V>
void FieldCodec<V, std::enable_if_t<Reflected<V> && !std::is_base_of_v<Object, V>>>::Read(const Json& in, V& v,
                                                                                        ReadContext& ctx) {
    if (!codec::IsObject(in)) {
        codec::ExpectFailed(ctx, "an object", in);
        return;
    }
    TypeOf<V>().ForEachField(static_cast<void*>(&v), [&](const FieldInfo& f, void* p) {
        const Json* member = codec::Find(in, f.name);
        if (!member || (f.flags & FieldInject)) return;
        ScopedPath path(ctx, f.name);
        f.read(p, *member, ctx);
    });
}

template <class V>
void FieldCodec<V, std::enable_if_t<Reflected<V> && !std::is_base_of_v<Object, V>>>::Copy(V& d, const V& s,
                                                                                        CopyContext& ctx) {
    TypeOf<V>().CopyFields(&d, &s, ctx);
}

}  // namespace engine
