#pragma once
// Text of an event call as the log facade's Events channel describes it:
//     GameStarted invoked.
//     FoodEaten with parameter Cake invoked.
//     PlayerAnimalEat with parameter1 Animal3, parameter2 2 invoked.
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Math.hpp"
#include "platform/engine/Portability.hpp"

namespace Pellum {

namespace Detail {

template <class T>
requires std::is_arithmetic_v<T> std::string ToEventText(T value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else {
        char buffer[64];
        const auto result = Engine::Portable::ToChars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
}

// Vectors read as "(1.00, 2.50, -3.00)", two decimals per component.
template <int N>
std::string ToEventText(const glm::vec<N, float, glm::defaultp>& value) {
    std::string text = "(";
    for (int i = 0; i < N; ++i) {
        char buffer[64];
        const auto result = Engine::Portable::ToCharsFixed(buffer, buffer + sizeof buffer, value[i], 2);
        if (i > 0) text += ", ";
        text.append(buffer, result.ptr);
    }
    return text + ")";
}

inline std::string ToEventText(std::string_view value) {
    return std::string(value);
}

// Scene objects read as their name.
template <class T>
requires requires(const T& object) {
    object.GetName();
}
std::string ToEventText(const T* object) {
    return object ? std::string(object->GetName()) : std::string("null");
}

}  // namespace Detail

template <class... Args>
std::string FormatCallMessage(std::string_view name, const Args&... args) {
    static_assert(sizeof...(Args) <= 3, "events carry at most three arguments");
    using Detail::ToEventText;
    std::string text(name);
    if constexpr (sizeof...(Args) == 1) {
        text += " with parameter " + ToEventText(args...);
    } else if constexpr (sizeof...(Args) > 1) {
        // Labels of the parameters in order; the third one really has two blanks in front.
        static constexpr std::string_view Labels[] = {" with parameter1 ", ", parameter2 ", ",  parameter3 "};
        std::size_t index = 0;
        ((text += Labels[index++], text += ToEventText(args)), ...);
    }
    return text + " invoked.";
}

}  // namespace Pellum
