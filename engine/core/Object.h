#pragma once
// Object: the root of everything that can be destroyed. Ref<T>: a handle that
// reads as none once its object is gone, so listeners never touch freed memory.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Shared between an object and every handle to it; outlives the object.
struct ObjectState {
    bool alive = true;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t GetInstanceID() const { return id_; }

    // The token handles watch; reset when the object is destroyed.
    const std::shared_ptr<ObjectState>& lifetime() const { return state_; }
    bool IsAlive() const { return state_->alive; }

protected:
    // Called by owners when they tear the object down before its destructor runs,
    // so handles read as none during the teardown itself.
    void MarkDestroyed() { state_->alive = false; }

private:
    std::string name_;
    uint64_t id_;
    std::shared_ptr<ObjectState> state_;
};

// The lifetime token of anything: an Object's own, or none for plain types.
template <class T>
std::shared_ptr<ObjectState> LifetimeOf(const T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(p)->lifetime();
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (auto* o = dynamic_cast<const Object*>(p)) return o->lifetime();
        return nullptr;
    } else {
        return nullptr;
    }
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), state_(LifetimeOf(p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), state_(other.get() ? other.state() : nullptr) {}

    // None once the object is destroyed.
    T* get() const { return state_ && state_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // The raw pointer even after destruction, for identity comparisons only.
    const void* identity() const { return ptr_; }
    const std::shared_ptr<ObjectState>& state() const { return state_; }
    void Reset() {
        ptr_ = nullptr;
        state_.reset();
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectState> state_;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
