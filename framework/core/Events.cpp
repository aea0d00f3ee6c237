/*
 * Collects the addresses of the catalogued events by expanding the same macro list that declares
 * them.
 */
#include "framework/core/Events.hpp"

namespace Pellum {

const std::array<const IEvent*, Events::Count>& Events::GetAll() {
#define PELLUM_EVENT_ADDRESS(member, ...) &Events::member,
    static const std::array<const IEvent*, Count> all{PELLUM_EVENT_CATALOGUE(PELLUM_EVENT_ADDRESS)};
#undef PELLUM_EVENT_ADDRESS
    return all;
}

}  // namespace Pellum
