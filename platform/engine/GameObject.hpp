#pragma once
// A node of the scene: a name, a layer, its own active flag, a transform, its components and its
// children. Objects are owned by their parent (roots by the runtime) and freed only by the runtime.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Transform.hpp"

namespace Engine {

class Runtime;

class GameObject final : public Object {
public:
    // Creates an active object under `parent` (a root when null) in the current runtime.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // Two-step creation for loaders: Build makes the node without running any hook, so that a whole
    // hierarchy can be filled in first; FinishBuild on its root then runs the creation and enable
    // hooks of everything active, in hierarchy order.
    static GameObject& Build(std::string name, GameObject* parent = nullptr);
    void FinishBuild();

    const std::string& GetName() const override { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int GetLayer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    Transform& GetTransform() const { return *transform; }
    // Swaps in a derived transform kind (screen rectangles), keeping the local placement.
    template <class T>
    T& UseTransform();

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    GameObject* GetParent() const { return parent; }
    // Keeps the world placement unless worldPositionStays is false. Null makes it a root.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    const std::vector<std::shared_ptr<GameObject>>& GetChildren() const { return children; }
    int GetChildCount() const { return static_cast<int>(children.size()); }
    // Room for `count` more children, for an object that takes them in play.
    void ReserveChildren(std::size_t count) { children.reserve(children.size() + count); }
    GameObject& GetChild(int index) const { return *children.at(static_cast<std::size_t>(index)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Descendant by a '/'-separated path of names; null when absent. An empty path is this object.
    GameObject* Find(std::string_view path) const;
    // Path of names from the root, '/'-separated.
    std::string GetPath() const;
    bool IsChildOf(const GameObject& ancestor) const;

    // Marks the object to survive scene loads (roots only; a child moves to the root first).
    void DontDestroyOnLoad();
    bool IsPersistent() const { return persistent; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds an already constructed component (the asset loader builds them by type name).
    Component& AddComponent(std::shared_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::shared_ptr<Component>>& GetAllComponents() const { return components; }

    explicit GameObject(std::string name);
    ~GameObject() override;

private:
    friend class Runtime;
    friend class Component;
    friend class Transform;

    // Takes this object out of its parent's children (or the runtime's roots), handing over its
    // ownership; `parent` is left as it was. Null when it was in neither list.
    std::shared_ptr<GameObject> Detach();
    void MarkBuilt();
    void RefreshActive(bool parentActive);
    // Brings every component below in line with its activity: creation, enable and disable hooks.
    void SyncComponents();

    std::string name;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool persistent = false;
    bool built = false;  // false while the asset loader fills a fresh hierarchy: no hooks run yet
    GameObject* parent = nullptr;
    std::unique_ptr<Transform> transform;
    std::vector<std::shared_ptr<Component>> components;
    std::vector<std::shared_ptr<GameObject>> children;
};

// ---- templates ----

template <class T>
T& GameObject::UseTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    if (auto* existing = dynamic_cast<T*>(transform.get())) return *existing;
    auto replacement = std::make_unique<T>(*this);
    replacement->localPosition = transform->localPosition;
    replacement->localRotation = transform->localRotation;
    replacement->localScale = transform->localScale;
    // The cache goes along: children derived from it stay valid, and readers of the version see no change.
    replacement->world = transform->world;
    replacement->worldRotation = transform->worldRotation;
    replacement->worldStale = transform->worldStale;
    replacement->version = transform->version;
    T& result = *replacement;
    transform = std::move(replacement);
    return result;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(AddComponent(std::make_shared<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components) {
        if (component->IsDestroyRequested()) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy && built) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* node = this; node; node = node->parent) {
        if (T* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components) {
        if (component->IsDestroyRequested()) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
    }
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy && built) return;
    GetComponents(out);
    for (const auto& child : children) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace Engine
