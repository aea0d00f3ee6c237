#pragma once
// The registry of settings assets: every IAutoLoadableScriptable of the assets, keyed by its exact type.
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "framework/scriptable/IAutoLoadableScriptable.hpp"

namespace Pellum::Scriptable {

class ScriptableManager {
public:
    // Loads and registers every settings asset; a second asset of one type is an error.
    static void Initialize();

    // The registered asset of exactly type T; std::out_of_range when there is none.
    template <class T>
    static T& GetScriptable() {
        auto found = Scriptables().find(typeid(T));
        if (found == Scriptables().end()) ThrowMissing(typeid(T));
        return static_cast<T&>(*found->second);
    }
    static const std::unordered_map<std::type_index, IAutoLoadableScriptable*>& GetAll() {
        return Scriptables();
    }

private:
    [[noreturn]] static void ThrowMissing(std::type_index type);
    static std::unordered_map<std::type_index, IAutoLoadableScriptable*>& Scriptables();
};

}  // namespace Pellum::Scriptable
