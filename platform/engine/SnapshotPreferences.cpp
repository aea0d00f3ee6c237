/*
 * Reads the slot's text once into a map, answers every load from that map and writes the whole map
 * back after changes. The constructor settles how the session goes: an unreadable slot turns
 * writing off, and a damaged text passes through SetAside, which ends with a first write. Later
 * changes meet in Changed, which flushes at once or leaves the work to CommitBatch. Flush alone
 * replaces the stored text, and its result decides which problem the player sees.
 */
#include "platform/engine/SnapshotPreferences.hpp"

#include <ctime>
#include <utility>
#include <vector>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Json.hpp"

namespace Engine {
namespace {

// Written by ToText and demanded by Parse, so changing it makes every store already written count
// as damaged.
constexpr int Format = 1;
constexpr const char* Unavailable =
    "The browser does not let the game keep its data: progress lasts only until the page closes.";
constexpr const char* Damaged = "Your saved game could not be read, so a new game has begun.";
constexpr const char* PartlyDamaged = "Part of your saved game could not be read and starts afresh.";

}  // namespace

SnapshotPreferences::SnapshotPreferences(std::unique_ptr<Slot> slot) : slot(std::move(slot)) {
    std::optional<std::string> text;
    // The parameter hides the member of the same name and is empty after the move, hence this.
    if (!this->slot->Read(text)) {
        // Writing now could replace data that is only out of reach for the moment.
        readable = false;
        SetProblem(Unavailable);
        ErrorLog::Warning("the player's store cannot be read; the game keeps its data in memory");
        return;
    }
    // Nothing stored is a normal first run: the map stays empty and the slot is untouched until
    // the first change.
    if (!text) return;
    std::vector<std::string> wrongKinds;
    if (!Parse(*text, wrongKinds)) {
        values.clear();
        SetAside(*text, "the player's store is damaged; a fresh one begins", Damaged);
    } else if (!wrongKinds.empty()) {
        std::string keys;
        for (const std::string& key : wrongKinds) keys += (keys.empty() ? "" : ", ") + key;
        SetAside(*text, "the player's store holds values of the wrong kind (" + keys + "); they start afresh",
                 PartlyDamaged);
    }
}

// The text goes beside the store, the fresh store over it, and the player hears of it for this session;
// the log says it once.
void SnapshotPreferences::SetAside(const std::string& text, const std::string& what, const char* words) {
    const std::string aside = "damaged-" + std::to_string(std::time(nullptr));
    // Must come before Flush, which replaces the only other copy of the text.
    const bool kept = slot->KeepAside(aside, text);
    ErrorLog::Error(
        what + (kept ? " (the old one is kept as " + aside + ")" : std::string(" (the old one is lost)")));
    // Set before Flush, because a successful write shows the notice as the current problem.
    notice = std::string(words) + (kept ? " The old save is kept aside." : "");
    Flush();
}

bool SnapshotPreferences::Parse(const std::string& text, std::vector<std::string>& wrongKinds) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and
    // fails the next check. A missing format reads as 0 and fails too.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || document.value("format", 0) != Format) return false;
    const auto found = document.find("values");
    if (found == document.end() || !found->is_object()) return false;
    for (const auto& [key, entry] : found->items()) {
        std::optional<Stored> value;
        if (entry.is_object() && entry.size() == 1) {
            // The key and value through one iterator that lives as long as they are read.
            const auto first = entry.begin();
            const std::string& kind = first.key();
            const nlohmann::json& held = first.value();
            // The tag must fit the number: {"i": 0.5} is refused, while {"f": 2} is taken as 2.0.
            if (kind == "i" && held.is_number_integer()) value = held.get<std::int64_t>();
            if (kind == "f" && held.is_number()) value = held.get<double>();
            if (kind == "s" && held.is_string()) value = held.get<std::string>();
        }
        if (value) {
            values.emplace(key, std::move(*value));
        } else {
            wrongKinds.push_back(key);
        }
    }
    return true;
}

std::string SnapshotPreferences::ToText() const {
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        // The inner braces build an object with one member, so 3 under lives becomes "lives":
        // {"i": 3}. The tag keeps an integer 2 apart from a real 2.0 when read back.
        if (const auto* integer = std::get_if<std::int64_t>(&value)) stored[key] = {{"i", *integer}};
        if (const auto* real = std::get_if<double>(&value)) stored[key] = {{"f", *real}};
        if (const auto* text = std::get_if<std::string>(&value)) stored[key] = {{"s", *text}};
    }
    return nlohmann::json{{"format", Format}, {"values", std::move(stored)}}.dump();
}

std::optional<Preferences::Stored> SnapshotPreferences::Load(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

void SnapshotPreferences::Save(std::string_view key, Stored value) {
    values.insert_or_assign(std::string(key), std::move(value));
    Changed();
}

void SnapshotPreferences::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    // An absent key changes nothing, so it costs no write.
    if (found == values.end()) return;
    values.erase(found);
    Changed();
}

void SnapshotPreferences::DeleteAll() {
    values.clear();
    Changed();
}

void SnapshotPreferences::CommitBatch() {
    // Cleared first, so that later changes write at once again; a batch that changed nothing
    // writes nothing.
    batching = false;
    if (dirty) Flush();
}

void SnapshotPreferences::Changed() {
    dirty = true;
    if (!batching) Flush();
}

void SnapshotPreferences::Flush() {
    // Cleared even if the write fails: the map still holds everything, and the next change writes
    // it whole.
    dirty = false;
    if (!readable) return;
    if (slot->Write(ToText())) {
        // Clears a storage problem, but keeps telling the player about a store set aside; an empty
        // notice leaves no problem.
        SetProblem(notice);
        return;
    }
    // Checked before the problem is set below, so a run of failures does not log a line each time.
    if (GetProblem().empty())
        ErrorLog::Warning("the player's store cannot be written; the game keeps its data in memory");
    SetProblem(Unavailable);
}

}  // namespace Engine
