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
    // Elements built from each template before play, so that play never builds one; a class that
    // shows many at once waits with that many.
    virtual int GetWarmCount() { return 1; }
};

}  // namespace Pellum::Pool
