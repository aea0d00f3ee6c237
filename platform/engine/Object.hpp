#pragma once
// Base of everything that lives in the scene (game objects and components), and the weak reference
// that reads as none once its object is destroyed.
#include <cstddef>
#include <memory>
#include <string>

namespace Engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    virtual const std::string& GetName() const = 0;
    // True from the destroy request on (a deferred destroy happens at the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested; }
    bool IsDestroyed() const { return !lifetime; }
    // A token that expires when the object is destroyed; references, tweens and other systems watch it.
    std::weak_ptr<const void> GetLifetime() const { return lifetime; }

private:
    friend class Runtime;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
    bool destroyRequested = false;
};

// A weak handle to a scene object or component. Never keep a raw pointer across frames; keep a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : life(object ? object->GetLifetime() : std::weak_ptr<const void>()), ptr(object) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return life.expired() ? nullptr : ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    std::weak_ptr<const void> life;
    T* ptr = nullptr;
};

}  // namespace Engine
