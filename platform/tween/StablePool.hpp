#pragma once
// Internal: slots in fixed chunks, so that a reference to an element stays valid while callbacks
// create new elements, and freed slots are handed out again (most recently freed first). An
// element may be split into parts kept in separate arrays, so that a loop over one part does not
// drag the others through the cache.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace Tweening::detail {

template <class... Parts>
class StablePool {
public:
    static constexpr std::size_t ChunkSize = 64;

    void Reserve(std::size_t count) {
        while (GetCapacity() < count) AddChunk();
    }

    // The second value is true when the pool had to grow.
    std::pair<std::uint32_t, bool> Acquire() {
        const bool grows = freeSlots.empty();
        if (grows) AddChunk();
        const std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return {slot, grows};
    }
    void Release(std::uint32_t slot) { freeSlots.push_back(slot); }

    template <class Part>
    Part& Get(std::uint32_t slot) {
        return std::get<std::array<Part, ChunkSize>>(*chunks[slot / ChunkSize])[slot % ChunkSize];
    }
    std::size_t GetCapacity() const { return chunks.size() * ChunkSize; }
    std::size_t GetFreeCount() const { return freeSlots.size(); }

private:
    using Chunk = std::tuple<std::array<Parts, ChunkSize>...>;

    void AddChunk() {
        const auto first = static_cast<std::uint32_t>(GetCapacity());
        chunks.push_back(std::make_unique<Chunk>());
        freeSlots.reserve(GetCapacity());
        // Lowest slot on top, so that a burst of new elements sits in memory order.
        for (std::uint32_t i = ChunkSize; i-- > 0;) freeSlots.push_back(first + i);
    }

    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<std::uint32_t> freeSlots;
};

}  // namespace Tweening::detail
