/*
 * Keeps one pool per poolable class and recycles its objects instead of building new ones.
 * Initialize scans the asset templates and sorts them into pools, Warm then builds the stock, and
 * from there elements move between an idle and an active list as they are retrieved and returned.
 * The static functions find the pool by the exact class of the element and leave the work to it. A
 * pool grows when its idle list is empty, so a retrieval does not fail for lack of stock.
 */
#include "framework/pool/PoolsManager.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Random.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Pellum::Pool {
namespace {

PoolableElement* ElementOfType(Engine::GameObject& object, std::type_index type) {
    for (const auto& component : object.GetAllComponents()) {
        const Engine::Component& held = *component;  // typeid of a plain reference: no call inside it
        // Matches the exact class, not a base. The static cast relies on the type being a
        // PoolableElement, which Initialize checks before it makes a pool.
        if (std::type_index(typeid(held)) == type) return static_cast<PoolableElement*>(component.get());
    }
    return nullptr;
}

void Remove(std::vector<Engine::Ref<PoolableElement>>& list, const PoolableElement& element) {
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == &element; });
    if (found != list.end()) list.erase(found);
}

}  // namespace

PoolsManager::Pool::Pool(std::string className, std::type_index type) : type(type) {
    Engine::GameObject& node = Engine::GameObject::Create("pool." + className);
    node.DontDestroyOnLoad();
    holder = Engine::Ref<Engine::GameObject>(&node);
}

void PoolsManager::Pool::AddElementTemplate(const Engine::Template& source, bool returnWithAll, int count) {
    isReturnToPoolWithAllElements = returnWithAll;
    warmCount = std::max(count, 1);
    elementTemplates.push_back(&source);
}

void PoolsManager::Pool::Warm() {
    // 3 templates with a warm count of 4 make 12 elements, and each list gets room for all 12, so
    // moves between them need no allocation until the pool grows.
    const std::size_t total = elementTemplates.size() * static_cast<std::size_t>(warmCount);
    inactiveElements.reserve(total);
    activeElements.reserve(total);
    returning.reserve(total);
    for (const Engine::Template* source : elementTemplates) {
        for (int i = 0; i < warmCount; ++i) inactiveElements.emplace_back(&Create(*source));
    }
}

PoolableElement& PoolsManager::Pool::Create(const Engine::Template& source) {
    Engine::GameObject& copy = Engine::AssetDatabase::Global().Instantiate(source);
    copy.DontDestroyOnLoad();
    copy.SetParent(holder.Get(), true);
    PoolableElement* element = ElementOfType(copy, type);
    if (!element) throw std::logic_error("template '" + source.GetPath() + "' lost its pooled component");
    element->Deactivate();
    return *element;
}

PoolableElement& PoolsManager::Pool::RetrieveElement(PreCreate preCreate) {
    // References to objects that are gone are dropped first, so the random pick lands on a live
    // element.
    std::erase_if(inactiveElements, [](const auto& ref) { return !ref; });
    PoolableElement* element;
    if (!inactiveElements.empty()) {
        const int pick = Engine::Random::Range(0, static_cast<int>(inactiveElements.size()));
        element = inactiveElements[static_cast<std::size_t>(pick)].Get();
        inactiveElements.erase(inactiveElements.begin() + pick);
    } else {
        const int pick = Engine::Random::Range(0, static_cast<int>(elementTemplates.size()));
        element = &Create(*elementTemplates[static_cast<std::size_t>(pick)]);
    }
    // The callback runs while the element is still inactive, so what it sets is in place before
    // activation and the hooks.
    if (preCreate) preCreate(*element);
    activeElements.emplace_back(element);
    element->Activate();
    element->Subscribe();
    element->OnRetrieved();
    return *element;
}

// Leaves the lists alone, so that both the single and the bulk return can use it.
void PoolsManager::Pool::ReturnActions(PoolableElement& element) {
    element.Unsubscribe();
    element.OnReturned();
    element.Deactivate();
    element.GetGameObject().SetParent(holder.Get(), true);
}

void PoolsManager::Pool::ReturnElement(PoolableElement& element) {
    ReturnActions(element);
    Remove(activeElements, element);
    inactiveElements.emplace_back(&element);
}

void PoolsManager::Pool::ReturnAllElements() {
    if (!isReturnToPoolWithAllElements) return;
    // Taken out first: a return hook that touches this pool must not disturb the walk. Swapping
    // keeps both lists' room, so the next retrievals do not grow them again.
    returning.swap(activeElements);
    activeElements.clear();
    for (const auto& ref : returning) {
        if (PoolableElement* element = ref.Get()) ReturnActions(*element);
    }
    // The batch joins the idle list only after the return hooks have run, so a hook that retrieves
    // from this pool can't be given a member of it. References are tested again because a hook may
    // have destroyed one.
    for (const auto& ref : returning) {
        if (ref) inactiveElements.push_back(ref);
    }
    returning.clear();
}

void PoolsManager::Pool::DestroyElements() {
    for (auto* list : {&activeElements, &inactiveElements}) {
        for (const auto& ref : *list) {
            if (PoolableElement* element = ref.Get()) Engine::Destroy(element->GetGameObject());
        }
        list->clear();
    }
}

std::unordered_map<std::type_index, std::unique_ptr<PoolsManager::Pool>>& PoolsManager::Pools() {
    static std::unordered_map<std::type_index, std::unique_ptr<Pool>> pools;
    return pools;
}

std::vector<PoolsManager::Pool*>& PoolsManager::CreationOrder() {
    // The map has no useful order, so this list fixes one for warming and bulk returns. Its raw
    // pointers stay valid when the map grows, because the pools sit behind unique_ptr.
    static std::vector<Pool*> order;
    return order;
}

void PoolsManager::Initialize() {
    Shutdown();
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    for (const auto& [path, source] : Engine::AssetDatabase::Global().GetTemplates()) {
        for (const std::string& typeName : source.GetRootComponentTypes()) {
            if (!registry.IsA<PoolableElement>(typeName)) continue;
            const Engine::TypeInfo& info = *registry.Find(typeName);
            auto& slot = Pools()[info.type];
            if (!slot) {
                slot = std::make_unique<Pool>(typeName, info.type);
                CreationOrder().push_back(slot.get());
            }
            // A spare component is made just to ask the class for its two settings; it is attached
            // to no object here, so overrides must answer without one.
            const auto probe = std::dynamic_pointer_cast<PoolableElement>(info.makeComponent());
            slot->AddElementTemplate(source, probe->IsReturnToPoolWithAllElements(), probe->GetWarmCount());
            // The first poolable component on the root decides, so a template feeds one pool.
            break;
        }
    }
}

void PoolsManager::Warm() {
    for (Pool* pool : CreationOrder()) pool->Warm();
}

void PoolsManager::Shutdown() {
    Pools().clear();
    CreationOrder().clear();
}

bool PoolsManager::HasPool(std::type_index type) {
    return Pools().count(type) != 0;
}

PoolsManager::Pool& PoolsManager::GetPool(std::type_index type) {
    auto found = Pools().find(type);
    if (found == Pools().end())
        throw std::out_of_range("no pool for class " + Engine::TypeRegistry::Global().GetName(type));
    return *found->second;
}

PoolableElement& PoolsManager::RetrieveElement(std::type_index type, PreCreate preCreate) {
    return GetPool(type).RetrieveElement(preCreate);
}

void PoolsManager::ReturnElement(PoolableElement& element) {
    // typeid of a reference gives the element's real class, so a base reference still finds the
    // right pool.
    GetPool(typeid(element)).ReturnElement(element);
}

void PoolsManager::ReturnAllElements() {
    for (Pool* pool : CreationOrder()) pool->ReturnAllElements();
}

void PoolsManager::ReturnElements(std::type_index type) {
    GetPool(type).ReturnAllElements();
}

// The result is a copy, so callers can return elements while walking it; an entry is null if its
// object is gone.
std::vector<PoolableElement*> PoolsManager::GetActiveElements(std::type_index type) {
    std::vector<PoolableElement*> result;
    for (const auto& element : GetPool(type).GetActiveElements()) result.push_back(element.Get());
    return result;
}

}  // namespace Pellum::Pool
