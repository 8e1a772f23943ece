#pragma once
// DIContainer: the one registry through which every service of the game is found.
// A component of the main scene; when it wakes it registers the scene's manager
// components, a few plain services it owns, a factory for the current level and
// the tuning assets listed on it, then tells the services that set-up is done.
// Other objects ask it for a type (Get) or have their Inject fields filled
// (InjectProperties). Nothing is removed until the next container or world reset.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/ScriptableObject.h"

class DIContainer : public engine::Behaviour {
public:
    using Factory = std::function<engine::Object*()>;

    // Assets registered under their run-time type (set in the scene data).
    std::vector<engine::Ref<engine::ScriptableObject>> registeredScriptableObjects;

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

    void Awake() override;

    static void Reflect(engine::TypeBuilder<DIContainer>& t);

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
    // Takes ownership of a plain service built by the container and registers it under TService.
    template <class TService, class TImpl>
    static TImpl* RegisterOwned(std::unique_ptr<TImpl> service) {
        TImpl* raw = service.get();
        Adopt(std::move(service));
        RegisterAs<TService>(raw);
        return raw;
    }

    static void RegisterInstance(std::type_index type, engine::Object* service);
    static void RegisterFactory(std::type_index type, Factory factory);
    static void ReplaceInstance(std::type_index type, engine::Object* service);
    static void RememberRefType(std::type_index refType, std::type_index serviceType);
    static void Adopt(std::unique_ptr<engine::Object> service);
    static void Clear();
    static engine::Object* Lookup(std::type_index type, bool logDynamic);
    static void InjectProperties(void* obj, const engine::TypeInfo& type);

    void RegisterSceneServices();
    void RegisterPlainServices();
    void RegisterLevelFactory();
    void RegisterAssets();
    void OnSetupDone();
};
