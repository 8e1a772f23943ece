/*
 * Keeps one registry of services by type and fills Inject fields from it. Registrar objects
 * collect the markers of the linked service types; Awake then empties the registry, registers
 * scene components, plain objects, factories and assets in that order, and last tells the
 * registered instances that set-up is done. Lookup prefers a registered instance and falls back to
 * a factory. A hook that runs before a behaviour's Awake injects its fields, so the behaviour gets
 * what the registry holds at that moment.
 */
#include "game/core/DIContainer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/core/IDIContainerCallbackReceiver.h"

namespace {

struct InstanceEntry {
    std::type_index type;
    engine::Ref<engine::Object> instance;  // none for a type registered empty
};

// The factory runs on each lookup and its product is not stored, so the registry neither shares
// nor owns it.
struct FactoryEntry {
    std::type_index type;
    DIContainer::Factory factory;
};

// Both lists keep registration order: the set-up-done pass walks it.
struct Registry {
    std::vector<InstanceEntry> services;
    engine::Ref<engine::Object> mainSceneService;  // the registered service marked as the main scene's
    std::vector<FactoryEntry> dynamicServices;
    std::vector<std::unique_ptr<engine::Object>> owned;             // the plain services the container built
    std::unordered_map<std::type_index, std::type_index> refTypes;  // Ref<T> -> T
};

// The references go before the owned objects they may point to. refTypes is kept: it relates types
// to types, holds no service and stays true after a reset.
void ClearRegistry(Registry& r) {
    r.services.clear();
    r.mainSceneService = nullptr;
    r.dynamicServices.clear();
    r.owned.clear();
}

// The world's reset ends the scene services, so the registry starts again too.
Registry& registry() {
    // Allocated once and not freed, so it stays usable while other static objects are destroyed.
    // The hook calls registry() itself, which is valid only after this initialiser has returned.
    static Registry* r = [] {
        engine::World::AddResetHook([] { ClearRegistry(registry()); });
        return new Registry();
    }();
    return *r;
}

// The markers of the linked service types, in start-up order.
struct Markers {
    std::vector<DIContainer::Marker> services;
    std::vector<DIContainer::FactoryMarker> factories;
};

// A local static exists from its first use, so registrars in other source files can add markers
// whatever the order of static initialisation.
Markers& markers() {
    static Markers m;
    return m;
}

// The result points into the marker vector and holds only until another marker is added.
const DIContainer::Marker* FindMarker(std::string_view name) {
    for (const auto& m : markers().services)
        if (name == m.name) return &m;
    return nullptr;
}

// A linear search of either list, where end() means absent. Adding an entry can invalidate the
// iterator it returns.
template <class Entries>
auto FindEntry(Entries& entries, std::type_index type) {
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->type == type) return it;
    return entries.end();
}

// One inactive ancestor is enough to rule the object out.
bool ActiveInTree(const engine::GameObject* go) {
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

// Every component of the loaded scenes' active objects, in scene order. Objects later in the
// scene may not have woken yet while the container wakes, so activity is read from the
// objects' own flags.
template <class F>
void ForEachActiveComponent(F&& f) {
    engine::World::Get().ForEachObject(
        [&](engine::GameObject* go) {
            if (!ActiveInTree(go)) return;
            for (const auto& c : go->components()) f(c.get());
        },
        true);
}

std::string Demangle(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // On failure the raw name is used. The demangled text is allocated with malloc, so it is
    // copied and then released with free, which accepts null.
    std::string out = status == 0 && demangled ? demangled : name;
    std::free(demangled);
    return out;
}

// An object as the log shows it: "name (Type)", a component by its scene object's name.
std::string DescribeObject(const engine::Object* o) {
    if (!o) return {};
    auto* component = dynamic_cast<const engine::Component*>(o);
    const std::string& name =
        component && component->gameObject() ? component->gameObject()->name() : o->name();
    // typeid of the dereferenced pointer names the run-time class rather than Object.
    return name + " (" + DIContainer::FullTypeName(typeid(*o)) + ")";
}

}  // namespace

void DIContainer::Reflect(engine::TypeBuilder<DIContainer>& t) {
    t.Base<engine::Behaviour>()
        .Field("registeredScriptableObjects", &DIContainer::registeredScriptableObjects)
        .Field("plainServices", &DIContainer::plainServices);
}

REFLECT_TYPE(DIContainer);

// ---- creation ----

void DIContainer::Awake() {
    // Starting empty lets a container that wakes later replace the earlier services instead of
    // colliding with them. The order below also decides conflicts: the first registration of a
    // type stands, so a scene component wins over a plain service of the same type.
    Clear();
    RegisterSceneServices();
    RegisterPlainServices();
    RegisterFactories();
    RegisterAssets();
    OnSetupDone();
}

DIContainer::Registrar::Registrar(Marker marker) {
    // Only records the marker; no service is created or looked for until a container wakes.
    markers().services.push_back(std::move(marker));
}

DIContainer::Registrar::Registrar(FactoryMarker marker) {
    markers().factories.push_back(std::move(marker));
}

// The first active component of each marked type wins; a second one is refused and logged.
void DIContainer::RegisterSceneServices() {
    ForEachActiveComponent([](engine::Component* c) {
        // Every marker is tried on the component, so one component can be registered under several
        // service types. A marker that has no asService, or whose asService yields null, does not
        // match.
        for (const Marker& m : markers().services) {
            engine::Object* service = m.asService ? m.asService(c) : nullptr;
            if (!service) continue;
            auto& services = registry().services;
            // Read before the registration, after which an entry would be found in either case. A
            // refused duplicate therefore cannot become the main scene's service.
            bool first = FindEntry(services, m.serviceType) == services.end();
            RememberRefType(m.refType, m.serviceType);
            RegisterInstance(m.serviceType, service);
            if (first && m.mainScene) registry().mainSceneService = engine::Ref<engine::Object>(service);
        }
    });
}

void DIContainer::RegisterPlainServices() {
    for (size_t i = 0; i < plainServices.size(); ++i) {
        const Marker* m = FindMarker(plainServices[i]);
        // A name that is unknown, or whose marker cannot create an object, is logged with its
        // index and skipped, and the rest are still built.
        if (!m || !m->create) {
            engine::Log::Error("DIContainer: plainServices[" + std::to_string(i) + "] '" + plainServices[i] +
                               "' is not a plain type marked as a service");
            continue;
        }
        std::unique_ptr<engine::Object> service = m->create();
        // Taken before the move leaves service empty. The owned list keeps the object alive while
        // the registry refers to it, and does so even if the registration is refused.
        engine::Object* raw = service.get();
        Adopt(std::move(service));
        RememberRefType(m->refType, m->serviceType);
        RegisterInstance(m->serviceType, raw);
    }
}

void DIContainer::RegisterFactories() {
    for (const FactoryMarker& m : markers().factories) {
        RememberRefType(m.refType, m.serviceType);
        RegisterFactory(m.serviceType, m.factory);
    }
}

void DIContainer::RegisterAssets() {
    for (size_t i = 0; i < registeredScriptableObjects.size(); ++i) {
        engine::ScriptableObject* asset = registeredScriptableObjects[i].get();
        if (!asset) {
            engine::Log::Error("DIContainer: registeredScriptableObjects[" + std::to_string(i) +
                               "] is missing");
            continue;
        }
        // Registered under the asset's concrete class, so a lookup by a base class does not find
        // it. Two assets of one class collide, and the second is refused.
        RegisterInstance(typeid(*asset), asset);
    }
}

void DIContainer::OnSetupDone() {
    // Indexed: a receiver may look services up while the pass runs.
    auto& services = registry().services;
    for (size_t i = 0; i < services.size(); ++i) {
        // The cast gives null both for an entry without an instance and for a service that is no
        // receiver. Factories are not part of this pass.
        if (auto* receiver = dynamic_cast<IDIContainerCallbackReceiver*>(services[i].instance.get()))
            receiver->DIContainerSetupDone();
    }
}

// ---- registry ----

void DIContainer::RegisterInstance(std::type_index type, engine::Object* service) {
    auto& services = registry().services;
    // An entry with an empty reference still counts as registered: it blocks a second registration
    // here, and in Lookup it yields null without trying a factory.
    if (FindEntry(services, type) != services.end()) {
        engine::Log::Error("Service already registered: " + FullTypeName(type));
        return;
    }
    services.push_back({type, engine::Ref<engine::Object>(service)});
}

void DIContainer::ReplaceInstance(std::type_index type, engine::Object* service) {
    auto& services = registry().services;
    // A replaced service keeps its place in the list, and with it its turn in the set-up-done
    // pass; an unknown type is appended.
    auto it = FindEntry(services, type);
    if (it == services.end()) {
        services.push_back({type, engine::Ref<engine::Object>(service)});
    } else {
        it->instance = engine::Ref<engine::Object>(service);
    }
}

void DIContainer::RegisterFactory(std::type_index type, Factory factory) {
    auto& factories = registry().dynamicServices;
    if (FindEntry(factories, type) != factories.end()) {
        engine::Log::Error("Dynamic service already registered: " + FullTypeName(type));
        return;
    }
    factories.push_back({type, std::move(factory)});
}

void DIContainer::RememberRefType(std::type_index refType, std::type_index serviceType) {
    // emplace leaves an existing mapping alone, so the first service type recorded for a Ref type
    // stands.
    registry().refTypes.emplace(refType, serviceType);
}

void DIContainer::Adopt(std::unique_ptr<engine::Object> service) {
    registry().owned.push_back(std::move(service));
}

void DIContainer::Clear() {
    ClearRegistry(registry());
}

engine::Object* DIContainer::Lookup(std::type_index type, bool logDynamic) {
    auto& r = registry();
    auto instance = FindEntry(r.services, type);
    if (instance != r.services.end()) return instance->instance.get();
    auto factory = FindEntry(r.dynamicServices, type);
    if (factory == r.dynamicServices.end()) return nullptr;
    engine::Object* produced = factory->factory();
    // A factory may produce null, which is logged as empty text and returned like any other
    // result.
    if (logDynamic) engine::Log::Info("Get dynamic service =" + DescribeObject(produced));
    return produced;
}

std::vector<std::string> DIContainer::RegisteredTypeNames() {
    std::vector<std::string> names;
    for (const auto& e : registry().services) names.push_back(FullTypeName(e.type));
    for (const auto& e : registry().dynamicServices) names.push_back(FullTypeName(e.type));
    return names;
}

std::string DIContainer::FullTypeName(std::type_index type) {
    return Demangle(type.name());
}

engine::Scene* DIContainer::MainScene() {
    auto* service = dynamic_cast<engine::Component*>(registry().mainSceneService.get());
    // Null when no main-scene service is registered, when it is not a component, or when it has no
    // object.
    return service && service->gameObject() ? service->gameObject()->scene() : nullptr;
}

// ---- injection ----

namespace {

// The service type behind an Inject field's Ref<T>. Types registered through a template
// are known at once; assets registered under their run-time type are matched by name.
std::optional<std::type_index> ServiceTypeOf(Registry& r, std::type_index fieldType) {
    auto known = r.refTypes.find(fieldType);
    if (known != r.refTypes.end()) return known->second;
    std::string name = Demangle(fieldType.name());
    const std::string prefix = "engine::Ref<";
    // back() is evaluated only once the prefix has matched, so the name cannot be empty there.
    if (name.rfind(prefix, 0) != 0 || name.back() != '>') return std::nullopt;
    // For a Ref to ColorScriptableObject, the 12 characters of the prefix and the closing bracket
    // are cut off, leaving ColorScriptableObject to compare with the demangled names of the
    // registered services.
    std::string target = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    for (const auto& e : r.services) {
        if (Demangle(e.type.name()) != target) continue;
        // A match is remembered, so later fields of this type skip the search. A miss is not, so
        // the type can still be found once it is registered.
        r.refTypes.emplace(fieldType, e.type);
        return e.type;
    }
    return std::nullopt;
}

}  // namespace

void DIContainer::InjectProperties(void* obj, const engine::TypeInfo& type) {
    type.ForEachField(obj, [](const engine::FieldInfo& field, void* owner) {
        if (!(field.flags & engine::FieldInject)) return;
        // A field that cannot take an object is logged and left as it is, while the remaining
        // fields are still filled.
        if (!field.assignObject) {
            engine::Log::Error("DIContainer: the Inject field '" + field.name + "' is not a Ref<T>");
            return;
        }
        auto serviceType = ServiceTypeOf(registry(), field.valueType);
        // Always written: an unregistered type leaves none in the field.
        field.assignObject(owner, serviceType ? Lookup(*serviceType, true) : nullptr);
    });
}

void DIContainer::InjectBeforeAwake(engine::Behaviour* behaviour) {
    const engine::TypeInfo* type = behaviour->type();
    // Types without Inject fields do no lookup at all. FromObject supplies the address that the
    // type's fields are reached from, which with multiple inheritance can differ from the
    // behaviour pointer.
    if (type && type->HasFieldFlags(engine::FieldInject)) InjectProperties(type->FromObject(behaviour), *type);
}

// Installed at start-up, so behaviours that wake before any container still read the registry.
const bool DIContainer::injectsBeforeAwake_ = (engine::Behaviour::SetBeforeAwake(&DIContainer::InjectBeforeAwake), true);
