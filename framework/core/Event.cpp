/*
 * Writes the error-log entry for an event that gets the same handler twice.
 */
#include "framework/core/Event.hpp"

#include "platform/engine/ErrorLog.hpp"

namespace Pellum {

void IEvent::ThrowSubscribeException() const {
    Engine::ErrorLog::Error("Event duplicate subscription detected: " + std::string(name));
}

}  // namespace Pellum
