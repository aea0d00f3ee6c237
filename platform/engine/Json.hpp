#pragma once
// JSON for plain records: the compact text the preferences store keeps (no spaces, members in
// declaration order, integers as plain numbers) and a reader that refuses anything of another shape.
//
// A record declares its members once, next to its definition and in the same namespace:
//     struct CellData { int i = 0; int p = 0; };
//     VOSSARY_JSON_RECORD(CellData, i, p)
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Json {

template <class J>
concept JsonValue = std::same_as<J, nlohmann::json> || std::same_as<J, nlohmann::ordered_json>;

template <class T>
inline constexpr bool IsVector = false;
template <class T>
inline constexpr bool IsVector<std::vector<T>> = true;

// Thrown inside the reader when a value has the wrong kind or range; TryParse turns it into false.
class ShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T, JsonValue J>
bool IntegerFits(const J& json) {
    if (json.is_number_unsigned()) {
        return json.template get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max());
    }
    return std::in_range<T>(json.template get<std::int64_t>());
}

// The library's own conversions are lenient (a fraction or a boolean reads into an int, an
// out-of-range number is cast blindly), so plain values are checked here before they are taken.
template <JsonValue J, class T>
void ReadValue(const J& json, T& out) {
    if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) throw ShapeError("expected a boolean");
        out = json.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) throw ShapeError("expected an integer");
        if (!IntegerFits<T>(json)) throw ShapeError("integer out of range");
        out = json.template get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) throw ShapeError("expected a number");
        const double value = json.template get<double>();
        if (value < double(std::numeric_limits<T>::lowest()) ||
            value > double(std::numeric_limits<T>::max())) {
            throw ShapeError("number out of range");
        }
        out = T(value);
    } else if constexpr (std::same_as<T, std::string>) {
        if (!json.is_string()) throw ShapeError("expected a string");
        out = json.template get<std::string>();
    } else if constexpr (IsVector<T>) {
        if (!json.is_array()) throw ShapeError("expected an array");
        T items(json.size());
        for (std::size_t index = 0; index < items.size(); ++index) ReadValue(json[index], items[index]);
        out = std::move(items);
    } else {
        // Records (through their declared from_json) and anything else the library knows.
        json.get_to(out);
    }
}

template <JsonValue J, class T>
void ReadMember(const J& json, const char* name, T& out) {
    if (!json.is_object()) throw ShapeError("expected an object");
    const auto member = json.find(name);
    if (member == json.end()) throw ShapeError(std::string("missing member ") + name);
    ReadValue(*member, out);
}

// Compact text of a value; invalid UTF-8 in strings is replaced rather than thrown on.
template <class T>
std::string ToCompact(const T& value) {
    const nlohmann::ordered_json json = value;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Reads `text` into `out`. False, with `out` untouched, when the text is not JSON or has another shape
// (a missing member, a value of the wrong kind, an integer that does not fit).
template <class T>
bool TryParse(std::string_view text, T& out) {
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) return false;
    try {
        T value{};
        ReadValue(json, value);
        out = std::move(value);
        return true;
    } catch (const ShapeError&) {
        return false;
    } catch (const nlohmann::ordered_json::exception&) {
        return false;
    }
}

}  // namespace Engine::Json

#define VOSSARY_JSON_WRITE_MEMBER(member) nlohmann_json_j[#member] = nlohmann_json_t.member;
#define VOSSARY_JSON_READ_MEMBER(member) \
    ::Engine::Json::ReadMember(nlohmann_json_j, #member, nlohmann_json_t.member);

// The library's own NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE in this version only serves nlohmann::json;
// this one serves ordered_json too (member order kept) and reads members through the strict reader.
#define VOSSARY_JSON_RECORD(Type, ...)                                                    \
    template <::Engine::Json::JsonValue BasicJsonType>                                    \
    inline void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VOSSARY_JSON_WRITE_MEMBER, __VA_ARGS__)) \
    }                                                                                     \
    template <::Engine::Json::JsonValue BasicJsonType>                                    \
    inline void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VOSSARY_JSON_READ_MEMBER, __VA_ARGS__))  \
    }
