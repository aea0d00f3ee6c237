/*
 * Hands out observer ids from one process-wide counter, starting at 1.
 */
#include "platform/engine/ObserverList.hpp"

namespace Engine {

ObserverId NextObserverId() {
    static ObserverId last = 0;
    return ++last;
}

}  // namespace Engine
