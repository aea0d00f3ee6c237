#pragma once
// The enemy side is shown as another player: a random name from the names text shipped with the
// game, and a random country flag with the country's name spelt from the flag's sprite name.
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/BaseSingleton.hpp"

namespace Vossary {

struct RandomPlayerNameCountryInfo {
    std::string PlayerName;
    std::string CountryName;
    std::string CountrySprite;  // sprite name
};

class RandomNameAndCountryManager : public Pellum::Utils::BaseSingleton<RandomNameAndCountryManager> {
public:
    // ---- editor values ----
    std::string namesListPath = "TextFiles/names";
    std::vector<std::string> countries;  // flag sprite names; each spells its country

    // Every stretch between two line feeds is one name, empty ones and carriage returns included, so
    // any text gives at least one name.
    static std::vector<std::string> SplitNames(std::string_view text);
    // "" for an empty source; otherwise the first character in upper case.
    static std::string ToUpperFirstLetter(std::string_view source);

    const std::string& GetRandomName() const;
    // std::out_of_range while there is no flag.
    const std::string& GetRandomCountrySprite() const;
    // The sprite name without its non-letters (ASCII), first letter upper case: "south_korea" gives
    // "Southkorea".
    std::string GetCountryName(std::string_view countrySprite) const;
    // A name first, then a flag.
    RandomPlayerNameCountryInfo GetRandomInfo() const;

    const std::vector<std::string>& GetNamesList() const { return namesList; }

    // The names text must be among the assets.
    void CheckAuthoredValues() override;

protected:
    // Reads the names, empty ones included.
    void OnCreate() override;

private:
    std::vector<std::string> namesList;
};

}  // namespace Vossary
