#pragma once
// Scene singleton: the newest instance of T registers itself when created; a second one is reported.
#include "framework/core/Base.hpp"
#include "platform/engine/ErrorLog.hpp"

namespace Pellum::Utils {

template <class T>
class BaseSingleton : public Core::Base {
public:
    // The registered instance; null before one was created or after it was destroyed.
    static T* GetInstance() { return s_instance.Get(); }

protected:
    void OnCreate() override {
        if (s_instance) Engine::ErrorLog::Error(GetGameObject().GetName() + " dublicated.", this);
        s_instance = Engine::Ref<T>(static_cast<T*>(this));
    }

private:
    static inline Engine::Ref<T> s_instance;
};

}  // namespace Pellum::Utils
