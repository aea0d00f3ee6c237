/*
 * Keeps reported faults in one in-memory list, in the order they arrive, until Clear empties it.
 * The reporting methods all end in Append, which stores the entry and, with echo on, prints it to
 * stderr. ErrorOnce and Contains scan that same list.
 */
#include "platform/engine/ErrorLog.hpp"

#include <cstdio>

#include "platform/engine/Object.hpp"

namespace Engine {
namespace {

struct LogState {
    std::vector<LogEntry> entries;
    bool echo = false;
};

// A function-local static is built on first use, so code that logs during static initialisation
// already finds a ready list.
LogState& State() {
    static LogState state;
    return state;
}

void Append(LogLevel level, std::string_view message, const Object* context) {
    LogState& state = State();
    LogEntry& entry = state.entries.emplace_back(
        LogEntry{level, std::string(message), context ? context->GetName() : std::string()});
    if (state.echo) {
        // Indexed by the numeric value of LogLevel, so the labels must stay in the enum's order.
        static constexpr const char* Labels[] = {"warning", "error", "exception"};
        std::fprintf(stderr, "[%s] %s%s%s\n", Labels[static_cast<int>(level)], entry.message.c_str(),
                     entry.context.empty() ? "" : " (",
                     entry.context.empty() ? "" : (entry.context + ")").c_str());
    }
}

}  // namespace

void ErrorLog::Warning(std::string_view message, const Object* context) {
    Append(LogLevel::Warning, message, context);
}
void ErrorLog::Error(std::string_view message, const Object* context) {
    Append(LogLevel::Error, message, context);
}
void ErrorLog::ErrorOnce(std::string_view message, const Object* context) {
    for (const LogEntry& entry : State().entries) {
        // Only the text is compared: an entry of another level or from another context also
        // suppresses this one.
        if (entry.message == message) return;
    }
    Append(LogLevel::Error, message, context);
}
void ErrorLog::Exception(const std::exception& error, const Object* context) {
    Append(LogLevel::Exception, error.what(), context);
}

const std::vector<LogEntry>& ErrorLog::Entries() {
    return State().entries;
}

bool ErrorLog::Contains(std::string_view text) {
    for (const LogEntry& entry : State().entries) {
        if (entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

void ErrorLog::Clear() {
    State().entries.clear();
}
void ErrorLog::SetEcho(bool echo) {
    State().echo = echo;
}

}  // namespace Engine
