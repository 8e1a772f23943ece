#pragma once
// DIContainer: the one registry through which every service of the game is found.
// A component of the main scene; when it wakes it registers the scene's components
// of the types marked as services (in scene order), the plain services its data names,
// the marked factories and the tuning assets listed on it, then tells the services that
// set-up is done. Other objects ask it for a type (Get); every behaviour with Inject
// fields has them filled just before its Awake (InjectProperties fills them by hand).
// Nothing is removed until the next container or world reset.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/ScriptableObject.h"

namespace engine {
class Scene;
}

class DIContainer : public engine::Behaviour {
public:
    using Factory = std::function<engine::Object*()>;

    // Assets registered under their run-time type (set in the scene data).
    std::vector<engine::Ref<engine::ScriptableObject>> registeredScriptableObjects;
    // The plain services to make, by their marked type names, in registration order.
    std::vector<std::string> plainServices;

    // The instance registered under T, else the factory's answer, else none. No log.
    template <class T>
    static T* Get() {
        return dynamic_cast<T*>(Lookup(typeid(T), false));
    }
    // Fills every Inject field that T declares or inherits; fields only a subclass
    // declares are left alone. An unregistered field type writes none.
    template <class T>
    static void InjectProperties(T* obj) {
        if (obj) InjectProperties(static_cast<void*>(obj), engine::TypeOf<T>());
    }

    // Puts another instance under T in place of the registered one (the app's choice of
    // input source after start-up); callers already filled keep what they were given.
    template <class T>
    static void Override(T* service) {
        ReplaceInstance(typeid(T), service);
    }

    // The registered types in registration order, instances first, then factories.
    static std::vector<std::string> RegisteredTypeNames();
    // The full C++ name of a type, namespaces included ("Brontavel::GameCheats::Cheats").
    static std::string FullTypeName(std::type_index type);
    // The scene of the registered service marked as the main scene's; none while there is none.
    static engine::Scene* MainScene();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<DIContainer>& t);

    // What a service type's marker tells the container (see DI_SERVICE below).
    struct Marker {
        const char* name;                                   // as the data names plain services
        std::type_index serviceType;                        // registered under this type
        std::type_index refType;                            // Ref<serviceType>, for Inject fields
        engine::Object* (*asService)(engine::Component*);  // a scene component as the service, or none
        std::unique_ptr<engine::Object> (*create)();        // a new plain service; none for components
        bool mainScene = false;                             // its object's scene is the main scene
    };
    struct FactoryMarker {
        std::type_index serviceType;
        std::type_index refType;
        Factory factory;
    };
    template <class T, class TService = T>
    static Marker Mark(const char* name, bool mainScene = false);
    template <class TService>
    static FactoryMarker MarkFactory(Factory factory) {
        return {typeid(TService), typeid(engine::Ref<TService>), std::move(factory)};
    }
    // Adds a marker to the process-wide list; the markers' macros call these at start-up.
    struct Registrar {
        explicit Registrar(Marker marker);
        explicit Registrar(FactoryMarker marker);
    };

private:
    friend struct DIContainerTestAccess;

    template <class T>
    static void Register(T* service) {
        RegisterAs<T>(service);
    }
    template <class TService>
    static void RegisterAs(engine::Object* service) {
        RememberRefType(typeid(engine::Ref<TService>), typeid(TService));
        RegisterInstance(typeid(TService), service);
    }
    template <class TService>
    static void RegisterDynamicAs(Factory factory) {
        RememberRefType(typeid(engine::Ref<TService>), typeid(TService));
        RegisterFactory(typeid(TService), std::move(factory));
    }

    static void RegisterInstance(std::type_index type, engine::Object* service);
    static void RegisterFactory(std::type_index type, Factory factory);
    static void ReplaceInstance(std::type_index type, engine::Object* service);
    static void RememberRefType(std::type_index refType, std::type_index serviceType);
    static void Adopt(std::unique_ptr<engine::Object> service);
    static void Clear();
    static engine::Object* Lookup(std::type_index type, bool logDynamic);
    static void InjectProperties(void* obj, const engine::TypeInfo& type);
    // The engine's hook before each Awake: fills the behaviour's Inject fields by its own type.
    static void InjectBeforeAwake(engine::Behaviour* behaviour);
    static const bool injectsBeforeAwake_;

    void RegisterSceneServices();
    void RegisterPlainServices();
    void RegisterFactories();
    void RegisterAssets();
    void OnSetupDone();
};

template <class T, class TService>
DIContainer::Marker DIContainer::Mark(const char* name, bool mainScene) {
    static_assert(std::is_base_of_v<TService, T>);
    Marker m{name, typeid(TService), typeid(engine::Ref<TService>), nullptr, nullptr, mainScene};
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        m.asService = [](engine::Component* c) -> engine::Object* { return engine::ComponentCast<T>(c); };
    } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        m.create = [] { return std::unique_ptr<engine::Object>(new T()); };
    }
    return m;
}

// Marks T as a service, next to its REFLECT_TYPE: a component of the main scene that is a T
// registers under T when the container wakes; a plain T is made when the container's
// plainServices name it. DI_SERVICE_AS registers a plain service under an interface instead.
#define DI_SERVICE(T) DI_SERVICE_AS(T, T)
#define DI_SERVICE_AS(T, TSERVICE)                                                   \
    static ::DIContainer::Registrar ENGINE_CONCAT(diServiceMarker_, __COUNTER__)(   \
        ::DIContainer::Mark<T, TSERVICE>(#T))
// A service whose object's scene is the main scene (pools and new objects go there).
#define DI_MAIN_SCENE_SERVICE(T)                                                     \
    static ::DIContainer::Registrar ENGINE_CONCAT(diServiceMarker_, __COUNTER__)(   \
        ::DIContainer::Mark<T>(#T, true))
// A service computed at each lookup: DI_FACTORY(BaseGameLevel, [] { return ...; }).
#define DI_FACTORY(TSERVICE, ...)                                                    \
    static ::DIContainer::Registrar ENGINE_CONCAT(diFactoryMarker_, __COUNTER__)(   \
        ::DIContainer::MarkFactory<TSERVICE>(__VA_ARGS__))
