#pragma once
// One pool per concrete element class, built at start-up from every pooled template in the assets.
// Elements are requested by their class alone and live until the application ends.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/FunctionRef.hpp"
#include "framework/pool/PoolableElement.hpp"
#include "platform/engine/AssetDatabase.hpp"

namespace Pellum::Pool {

class PoolsManager {
public:
    // Runs during the retrieval only, so it is taken by reference and never copied.
    using PreCreate = FunctionRef<void(PoolableElement&)>;

    class Pool {
    public:
        Pool(std::string className, std::type_index type);
        void AddElementTemplate(const Engine::Template& source, bool returnWithAll, int warmCount);
        // The warm count of waiting elements from each template, with room in every list for all of
        // them, so that retrieving and returning them never grows a list.
        void Warm();
        PoolableElement& RetrieveElement(PreCreate preCreate);
        void ReturnElement(PoolableElement& element);
        void ReturnAllElements();
        void DestroyElements();
        const std::vector<Engine::Ref<PoolableElement>>& GetActiveElements() const { return activeElements; }
        const std::vector<Engine::Ref<PoolableElement>>& GetInactiveElements() const {
            return inactiveElements;
        }
        Engine::GameObject* GetHolder() const { return holder.Get(); }

    private:
        PoolableElement& Create(const Engine::Template& source);
        void ReturnActions(PoolableElement& element);

        std::type_index type;
        std::vector<const Engine::Template*> elementTemplates;
        std::vector<Engine::Ref<PoolableElement>> activeElements;
        std::vector<Engine::Ref<PoolableElement>> inactiveElements;
        std::vector<Engine::Ref<PoolableElement>> returning;  // ReturnAllElements' list, empty between
        bool isReturnToPoolWithAllElements = true;
        int warmCount = 1;
        Engine::Ref<Engine::GameObject> holder;
    };

    // Builds one pool per class of pooled template in the asset database, in template order.
    static void Initialize();
    // Gives every pool its warm count of waiting elements per template, so that the first use of a class in
    // play finds one ready instead of building it from its template.
    static void Warm();
    // Forgets every pool (the runtime that held their objects is going away).
    static void Shutdown();

    template <class T>
    static T& RetrieveElement(FunctionRef<void(T&)> preCreate = {}) {
        if (!preCreate) return static_cast<T&>(RetrieveElement(typeid(T)));
        const auto typed = [preCreate](PoolableElement& element) { preCreate(static_cast<T&>(element)); };
        return static_cast<T&>(RetrieveElement(typeid(T), typed));
    }
    static PoolableElement& RetrieveElement(std::type_index type, PreCreate preCreate = {});
    static void ReturnElement(PoolableElement& element);
    static void ReturnAllElements();
    static void ReturnElements(std::type_index type);
    template <class T>
    static std::vector<T*> GetActiveElements() {
        std::vector<T*> result;
        for (const auto& element : GetPool(typeid(T)).GetActiveElements())
            result.push_back(static_cast<T*>(element.Get()));
        return result;
    }
    static std::vector<PoolableElement*> GetActiveElements(std::type_index type);
    template <class T>
    static void DestroyElements() {
        GetPool(typeid(T)).DestroyElements();
    }
    static bool HasPool(std::type_index type);
    // Throws std::out_of_range for a class without a pool.
    static Pool& GetPool(std::type_index type);

private:
    static std::unordered_map<std::type_index, std::unique_ptr<Pool>>& Pools();
    static std::vector<Pool*>& CreationOrder();
};

}  // namespace Pellum::Pool
