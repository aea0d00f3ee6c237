#include "platform/web/PageStoreSlot.hpp"

#include <emscripten.h>

#include <cstdlib>

namespace Web {
namespace {

// The store is the page's (store.js), reached through game.js (Module.page.store): what it held came
// with the start, and each write goes there in order.
// status: 0 a text, 1 nothing stored, 2 no storage to use (also when the page has no store).
EM_JS(char*, ReadStore, (int* status), {
    const found = Module.page.store.read();
    HEAP32[status >> 2] = found.status == "text" ? 0 : found.status == "none" ? 1 : 2;
    if (found.status != "text") return 0;
    const size = lengthBytesUTF8(found.text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(found.text, buffer, size);
    return buffer;
});

// Both false when the page has no store, which Read already reported, or its last write failed.
EM_JS(int, WriteStore, (const char* text), { return Module.page.store.write(UTF8ToString(text)) ? 1 : 0; });

EM_JS(int, KeepAsideInStore, (const char* name, const char* text),
      { return Module.page.store.keepAside(UTF8ToString(name), UTF8ToString(text)) ? 1 : 0; });

}  // namespace

bool PageStoreSlot::Read(std::optional<std::string>& text) {
    int status = 0;
    char* found = ReadStore(&status);
    if (found) {
        text = std::string(found);
        std::free(found);
    }
    return status != 2;
}

bool PageStoreSlot::Write(const std::string& text) {
    return WriteStore(text.c_str()) != 0;
}

bool PageStoreSlot::KeepAside(const std::string& name, const std::string& text) {
    return KeepAsideInStore(name.c_str(), text.c_str()) != 0;
}

}  // namespace Web
