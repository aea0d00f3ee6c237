/*
 * Maintains the scene tree: strong references run downwards, from the runtime's roots or a
 * parent's children, while `parent` is a plain back pointer. Creation, activation and reparenting
 * share one path: RefreshActive recomputes the flags of the whole subtree, then SyncComponents
 * lets the components react. Until `built` is set, changes are only recorded and no component is
 * synced.
 */
#include "platform/engine/GameObject.hpp"

#include <algorithm>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Runtime.hpp"

namespace Engine {

GameObject::GameObject(std::string name)
    : name(std::move(name)), transform(std::make_unique<Transform>(*this)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    GameObject& object = Build(std::move(name), parent);
    object.FinishBuild();
    return object;
}

GameObject& GameObject::Build(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(std::move(name));
    GameObject& result = *object;
    if (parent) {
        result.parent = parent;
        // The layer is copied once at creation; later changes to the parent's layer, or a new
        // parent, do not alter it.
        result.layer = parent->layer;
        parent->children.push_back(std::move(object));
    } else {
        Runtime::Current().AddRoot(std::move(object));
    }
    return result;
}

void GameObject::FinishBuild() {
    // The order matters: SyncComponents skips nodes that are not built, and hooks must find the
    // activity flags of the whole subtree already settled.
    MarkBuilt();
    RefreshActive(parent ? parent->activeInHierarchy : true);
    SyncComponents();
}

void GameObject::MarkBuilt() {
    built = true;
    for (auto& child : children) child->MarkBuilt();
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    // During loading only the flag is stored; FinishBuild works out the hierarchy state later.
    if (!built) return;
    RefreshActive(parent ? parent->activeInHierarchy : true);
    SyncComponents();
}

void GameObject::RefreshActive(bool parentActive) {
    // An object with its own flag on still ends up inactive under an inactive parent, and passes
    // that on to its children.
    activeInHierarchy = activeSelf && parentActive;
    for (auto& child : children) child->RefreshActive(activeInHierarchy);
}

void GameObject::SyncComponents() {
    if (!built || IsDestroyed()) return;
    // Indexing with a fresh size check tolerates hooks that add components while the loop runs,
    // and the local shared_ptr keeps the current one alive even if the list changes.
    for (std::size_t i = 0; i < components.size(); ++i) {
        std::shared_ptr<Component> component = components[i];
        component->Sync();
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        std::shared_ptr<GameObject> child = children[i];
        child->SyncComponents();
    }
}

Component& GameObject::AddComponent(std::shared_ptr<Component> component) {
    component->gameObject = this;
    Component& result = *component;
    components.push_back(std::move(component));
    // Before the object is built the component just waits in the list; FinishBuild syncs it.
    if (built) result.Sync();
    return result;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // Walks up from the new parent; meeting this object on the way means the link would close a
    // cycle.
    for (GameObject* node = newParent; node; node = node->parent) {
        if (node == this) {
            ErrorLog::Error("cannot parent an object to itself or its descendant", this);
            return;
        }
    }
    // Read while the old parent is still linked, because the world placement depends on the parent
    // chain.
    const Vec3 worldPosition = transform->GetPosition();
    const Quat worldRotation = transform->GetRotation();
    const Vec3 worldScale = transform->GetLossyScale();

    std::shared_ptr<GameObject> self = Detach();
    parent = newParent;
    if (parent) {
        parent->children.push_back(std::move(self));
    } else {
        Runtime::Current().AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform->SetPosition(worldPosition);
        transform->SetRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->transform->GetLossyScale() : Vec3(1);
        // Divides by the parent's size and puts its sign back: world 6 under parent -2 gives 6 / 2
        // * -1 = -3. The 1e-6 floor prevents division by zero, and the 1e-12 offset makes the sign
        // of a zero scale 1 instead of 0.
        transform->SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) *
                                 glm::sign(parentScale + Vec3(1e-12f)));
    } else {
        transform->Moved();
    }
    transform->OnParentChanged();
    if (built) {
        RefreshActive(parent ? parent->activeInHierarchy : true);
        SyncComponents();
    }
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent ? parent->children : Runtime::Current().GetRoots();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<GameObject> GameObject::Detach() {
    auto& siblings = parent ? parent->children : Runtime::Current().roots;
    auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    if (found == siblings.end()) return nullptr;
    // Ownership is moved out before the erase, which would otherwise drop the list's reference to
    // this object.
    std::shared_ptr<GameObject> self = std::move(*found);
    siblings.erase(found);
    return self;
}

void GameObject::SetSiblingIndex(int index) {
    std::shared_ptr<GameObject> self = Detach();
    if (!self) return;
    auto& siblings = parent ? parent->children : Runtime::Current().roots;
    // The index counts positions after this object has been taken out. With three siblings left, 9
    // becomes 3 (the end) and -2 becomes 0; negatives are raised to 0 before the cast, which would
    // wrap them to huge values.
    const auto clamped = static_cast<std::ptrdiff_t>(
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0, siblings.size()));
    siblings.insert(siblings.begin() + clamped, std::move(self));
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts and "." are skipped, so "a//b" equals "a/b" and a leading slash still starts
        // from this object.
        if (head.empty() || head == ".") continue;
        const GameObject* next = nullptr;
        if (head == "..") {
            next = node->parent;
        } else {
            // The first live child of that name is taken, with no return to a later namesake if
            // the rest of the path fails.
            for (const auto& child : node->children) {
                if (child->name == head && !child->IsDestroyed()) {
                    next = child.get();
                    break;
                }
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::GetPath() const {
    return parent ? parent->GetPath() + "/" + name : name;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    // Starts at the parent, so an object does not count as its own child.
    for (const GameObject* node = parent; node; node = node->parent) {
        if (node == &ancestor) return true;
    }
    return false;
}

void GameObject::DontDestroyOnLoad() {
    // The default arguments of SetParent keep the world placement during the move to the root.
    if (parent) SetParent(nullptr);
    persistent = true;
}

}  // namespace Engine
