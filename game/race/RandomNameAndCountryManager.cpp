/*
 * Supplies the invented opponent: a name, a flag sprite and the country name spelt from that
 * sprite. OnCreate loads the names text and splits it once, and later draws pick from that list or
 * from the authored countries. The country name is computed from the sprite name on request, so no
 * separate table has to match the flags.
 */
#include "game/race/RandomNameAndCountryManager.hpp"

#include <cctype>

#include "framework/utils/Extensions.hpp"
#include "platform/engine/AssetDatabase.hpp"

namespace Vossary {

void RandomNameAndCountryManager::OnCreate() {
    BaseSingleton<RandomNameAndCountryManager>::OnCreate();
    namesList = SplitNames(Engine::AssetDatabase::Global().GetText(namesListPath));
}

void RandomNameAndCountryManager::CheckAuthoredValues() {
    if (!Engine::AssetDatabase::Global().HasText(namesListPath))
        throw Engine::AssetError("namesListPath: no text resource '" + namesListPath + "'");
}

std::vector<std::string> RandomNameAndCountryManager::SplitNames(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // "Ann\nBob" gives "Ann" here, and "Bob" is left for the line after the loop.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        names.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The rest after the last line feed; it is empty when the text ends with one.
    names.emplace_back(text.substr(start));
    return names;
}

std::string RandomNameAndCountryManager::ToUpperFirstLetter(std::string_view source) {
    std::string result(source);
    // The cast matters: std::toupper is undefined for negative values, which a plain char above
    // 127 can have.
    if (!result.empty()) result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    return result;
}

const std::string& RandomNameAndCountryManager::GetRandomName() const {
    return Extensions::GetRandomElement(namesList);
}

const std::string& RandomNameAndCountryManager::GetRandomCountrySprite() const {
    return Extensions::GetRandomElement(countries);
}

std::string RandomNameAndCountryManager::GetCountryName(std::string_view countrySprite) const {
    // Flag sprites are named "flag_<country>"; the name is the country's part.
    constexpr std::string_view FlagPrefix = "flag_";
    // "flag_south_korea" becomes "south_korea" and ends as "Southkorea"; with the prefix left on
    // it would end as "Flagsouthkorea".
    if (countrySprite.starts_with(FlagPrefix)) countrySprite.remove_prefix(FlagPrefix.size());
    std::string letters;
    for (const char c : countrySprite) {
        // Explicit ranges keep the result independent of the locale; bytes of accented letters are
        // dropped.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) letters += c;
    }
    return ToUpperFirstLetter(letters);
}

RandomPlayerNameCountryInfo RandomNameAndCountryManager::GetRandomInfo() const {
    RandomPlayerNameCountryInfo info;
    info.PlayerName = GetRandomName();
    info.CountrySprite = GetRandomCountrySprite();
    // Derived from the sprite just stored, not from a second draw, so flag and name belong
    // together.
    info.CountryName = GetCountryName(info.CountrySprite);
    return info;
}

}  // namespace Vossary
