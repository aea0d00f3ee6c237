#pragma once
// Hands out the members of a set in random order, each once per pass; when a pass is used up the next
// one begins. Draws use the engine's random source.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "platform/engine/Random.hpp"

namespace Pellum::Utils {

template <class T>
class ExclusiveRandom {
public:
    ExclusiveRandom() = default;
    ExclusiveRandom(std::initializer_list<T> items) { AddRange(items); }
    template <std::ranges::input_range R>
    explicit ExclusiveRandom(const R& items) {
        AddRange(items);
    }

    void AddElement(const T& element) {
        originalArray.push_back(element);
        elements.push_back(element);
    }
    template <std::ranges::input_range R>
    void AddRange(const R& items) {
        for (const auto& item : items) AddElement(item);
    }
    // Removes the first occurrence of each item from the set and from the current pass; items that
    // are not there are skipped.
    template <std::ranges::input_range R>
    void RemoveRange(const R& items) {
        for (const auto& item : items) {
            RemoveFirst(originalArray, item);
            RemoveFirst(elements, item);
        }
    }
    void Clear() {
        originalArray.clear();
        elements.clear();
    }
    // Starts a new pass.
    void Reset() { elements = originalArray; }
    bool HasNext() const { return !elements.empty(); }

    // Throws std::out_of_range when the set is empty.
    T GetNext() {
        if (elements.empty()) Reset();
        if (elements.empty()) throw std::out_of_range("ExclusiveRandom has no members to draw");
        const int index = Engine::Random::Range(0, static_cast<int>(elements.size()));
        const auto position = elements.begin() + index;
        T element = std::move(*position);
        elements.erase(position);
        return element;
    }

private:
    static void RemoveFirst(std::vector<T>& list, const T& item) {
        const auto found = std::find(list.begin(), list.end(), item);
        if (found != list.end()) list.erase(found);
    }

    std::vector<T> originalArray;  // the whole set, in insertion order
    std::vector<T> elements;       // what is left of the current pass
};

}  // namespace Pellum::Utils
