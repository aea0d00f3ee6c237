#pragma once
// Small engine finger ids for a platform's touch identifiers (SDL's 64-bit ids, the browser's touch
// identifiers): the lowest free slot, kept while the finger is down.
#include <array>
#include <cstddef>

namespace Engine {

template <class PlatformId>
class FingerSlots {
public:
    static constexpr std::size_t Count = 16;  // more fingers than anyone plays with

    // The engine id of the finger; with `allocate` a free slot for a new one. -1 when there is none.
    int Find(PlatformId finger, bool allocate) {
        for (std::size_t i = 0; i < Count; ++i) {
            if (slots[i].down && slots[i].id == finger) return static_cast<int>(i);
        }
        if (!allocate) return -1;
        for (std::size_t i = 0; i < Count; ++i) {
            if (!slots[i].down) {
                slots[i] = {finger, true};
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void Release(PlatformId finger) {
        for (Slot& slot : slots) {
            if (slot.down && slot.id == finger) slot.down = false;
        }
    }

private:
    struct Slot {
        PlatformId id{};
        bool down = false;
    };
    std::array<Slot, Count> slots{};
};

}  // namespace Engine
