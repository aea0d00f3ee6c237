#pragma once
// A preferences store that lives only as long as the object: for tests and for runs without a
// writable data folder.
#include <map>
#include <string>

#include "platform/engine/Preferences.hpp"

namespace Engine {

class MemoryPreferences final : public Preferences {
public:
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

protected:
    std::optional<Stored> Load(std::string_view key) override;
    void Save(std::string_view key, Stored value) override;

private:
    std::map<std::string, Stored, std::less<>> values;
};

}  // namespace Engine
