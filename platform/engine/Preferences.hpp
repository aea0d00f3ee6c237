#pragma once
// The player's key-value store: typed integer, float and string values with a default on every read.
// A key holds one kind of value; reading it as another kind, or finding a value that does not read
// back (a damaged or hand-edited entry), counts as absent: the default applies and the error log
// names the key. The game reaches the store through Preferences::Current().
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class Preferences {
public:
    Preferences() = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    virtual ~Preferences() = default;

    int GetInt(std::string_view key, int defaultValue = 0);
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetString(std::string_view key, std::string_view value);

    // True for any value under the key, readable or not.
    bool HasKey(std::string_view key) { return Load(key).has_value(); }
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // One player step that writes several values. The writes made while a Transaction lives reach
    // the backing store together when the outermost one ends, so a kill leaves the state before the
    // step or after it, never between. Transactions nest: inner ones join the outermost. A step left
    // by an exception takes its values back: what it set reads as before it began.
    class Transaction {
    public:
        explicit Transaction(Preferences& store = Current());
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();

    private:
        Preferences& store;
        std::size_t undoMark;
        int exceptionsAtStart;
    };

    // Called by the host between frames: a store may catch up on writes that failed and tidy up.
    virtual void Idle() {}

    // Why the store is not keeping the player's data durably right now (it fell back to memory, or
    // a write failed); empty while it is. The game shows it to the player.
    const std::string& GetProblem() const { return problem; }

    // The store in force. Until one is installed this is a process-wide in-memory store.
    static Preferences& Current();
    // Installs `store` (not owned; it must outlive its use). nullptr goes back to the in-memory one.
    static void SetCurrent(Preferences* store);

protected:
    // A value as the backing store holds it. Unreadable stands for anything that is none of the
    // three kinds.
    struct Unreadable {};
    using Stored = std::variant<std::int64_t, double, std::string, Unreadable>;

    virtual std::optional<Stored> Load(std::string_view key) = 0;
    virtual void Save(std::string_view key, Stored value) = 0;
    // The outermost Transaction's start and end. A store whose every write is already atomic on its
    // own, such as one in memory, needs neither.
    virtual void BeginBatch() {}
    virtual void CommitBatch() {}
    // Backing stores say here that they cannot keep data durably, and clear it once they can again.
    void SetProblem(std::string text) { problem = std::move(text); }

private:
    // A value as it was before a write of a live Transaction; no value stands for an absent key.
    struct Before {
        std::string key;
        std::optional<Stored> value;
    };

    void Write(std::string_view key, Stored value);
    // Puts back the values of the writes after the first `mark` ones, newest first.
    void Undo(std::size_t mark);

    int batchDepth = 0;
    std::vector<Before> undo;
    std::string problem;

    static void ReportUnreadable(std::string_view key, std::string_view kind);
};

}  // namespace Engine
