/*
 * Keeps the store as text in the browser's local storage. The JavaScript functions catch what the
 * browser throws and hand back a status, which the slot's methods turn into a bool.
 */
#include "platform/web/LocalStorageSlot.hpp"

#include <emscripten.h>

#include <cstdlib>

namespace Web {
namespace {

// Private modes and blocked site data throw on access; a full quota throws on setItem.
EM_JS(char*, ReadItem, (const char* name, int* status), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(name));
        HEAP32[status >> 2] = text == null ? 1 : 0;
        if (text == null) return 0;
        // Counted in UTF-8 bytes plus the closing zero: "é" needs 3.
        const size = lengthBytesUTF8(text) + 1;
        const buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        return buffer;
    } catch (error) {
        HEAP32[status >> 2] = 2;
        return 0;
    }
});

EM_JS(int, WriteItem, (const char* name, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (error) {
        return 0;
    }
});

}  // namespace

bool LocalStorageSlot::Read(std::optional<std::string>& text) {
    int status = 0;
    char* item = ReadItem(ItemName, &status);
    if (item) {
        text = std::string(item);
        std::free(item);
    }
    // A missing item (status 1) is a successful read that leaves text untouched.
    return status != 2;
}

bool LocalStorageSlot::Write(const std::string& text) {
    return WriteItem(ItemName, text.c_str()) != 0;
}

// The name "old" gives the item "vossary.store.old", beside the main one.
bool LocalStorageSlot::KeepAside(const std::string& name, const std::string& text) {
    return WriteItem((std::string(ItemName) + "." + name).c_str(), text.c_str()) != 0;
}

}  // namespace Web
