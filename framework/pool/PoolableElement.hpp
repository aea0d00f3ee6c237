#pragma once
// Base of every pooled object: taken from its pool, shown, and given back; never destroyed in play.
#include "framework/core/Base.hpp"

namespace Pellum::Pool {

class PoolableElement : public Core::Base {
public:
    // Each time the element is taken from the pool.
    virtual void Subscribe() {}
    // Each time the element is given back.
    virtual void Unsubscribe() {}
    // Last step of taking the element.
    virtual void OnRetrieved() {}
    virtual void OnReturned() {}
    virtual bool IsReturnToPoolWithAllElements() { return true; }
};

}  // namespace Pellum::Pool
