#pragma once
// Booleans, counters and whole lists of records over the engine's preferences store. Lists and
// arrays are kept as compact JSON in a string entry, wrapped in an object with one member:
//     {"list":[{"i":0,"p":0},{"i":4,"p":2}]}      {"array":[3,1,2]}
// Records declare their stored members with VOSSARY_JSON_RECORD (platform/engine/Json.hpp), which
// also fixes their order in the text.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Json.hpp"
#include "platform/engine/Preferences.hpp"

namespace Pellum::Utils {

class PrefsX {
public:
    template <class T>
    struct ListWrapper {
        std::vector<T> list;

        template <Engine::Json::JsonValue J>
        friend void to_json(J& json, const ListWrapper& wrapper) {
            json["list"] = wrapper.list;
        }
        template <Engine::Json::JsonValue J>
        friend void from_json(const J& json, ListWrapper& wrapper) {
            Engine::Json::ReadMember(json, "list", wrapper.list);
        }
    };

    template <class T>
    struct ArrayWrapper {
        std::vector<T> array;

        template <Engine::Json::JsonValue J>
        friend void to_json(J& json, const ArrayWrapper& wrapper) {
            json["array"] = wrapper.array;
        }
        template <Engine::Json::JsonValue J>
        friend void from_json(const J& json, ArrayWrapper& wrapper) {
            Engine::Json::ReadMember(json, "array", wrapper.array);
        }
    };

    // Stored as the integer 1 or 0; any other integer reads as false.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    static void Increment(std::string_view key, int defaultValue);
    static void IncrementModulo(std::string_view key, int defaultValue, int modulo);

    // A fresh copy of the stored list, or of `defaultValues` when nothing readable is stored.
    template <class T>
    static std::vector<T> GetList(std::string_view key, const std::vector<T>& defaultValues) {
        return Read<ListWrapper<T>>(key, ListWrapper<T>{defaultValues}, "a list").list;
    }
    template <class T>
    static void SetList(std::string_view key, const std::vector<T>& values) {
        Write(key, ListWrapper<T>{values});
    }

    template <class T>
    static std::vector<T> GetArray(std::string_view key, const std::vector<T>& defaultValues) {
        return Read<ArrayWrapper<T>>(key, ArrayWrapper<T>{defaultValues}, "an array").array;
    }
    template <class T>
    static void SetArray(std::string_view key, const std::vector<T>& values) {
        Write(key, ArrayWrapper<T>{values});
    }

private:
    // A stored text that is not a wrapper of the expected shape is reported, and the defaults apply.
    template <class Wrapper>
    static Wrapper Read(std::string_view key, Wrapper defaults, std::string_view kind) {
        const std::string text =
            Engine::Preferences::Current().GetString(key, Engine::Json::ToCompact(defaults));
        Wrapper stored;
        if (Engine::Json::TryParse(text, stored)) return stored;
        ReportUnreadable(key, kind);
        return defaults;
    }

    template <class Wrapper>
    static void Write(std::string_view key, const Wrapper& wrapper) {
        Engine::Preferences::Current().SetString(key, Engine::Json::ToCompact(wrapper));
    }

    static void ReportUnreadable(std::string_view key, std::string_view kind);
};

}  // namespace Pellum::Utils
