#pragma once
// The engine's one error log. Everything the engine or the game reports as a fault lands here, so
// tests can assert on it and the runner can print it.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  // name of the context object, empty when none was given
};

class ErrorLog {
public:
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    // An error that every read of one damaged value would repeat: logged unless the same message
    // was logged since the last Clear.
    static void ErrorOnce(std::string_view message, const Object* context = nullptr);
    static void Exception(const std::exception& error, const Object* context = nullptr);

    static const std::vector<LogEntry>& Entries();
    // True when some entry's message contains `text`.
    static bool Contains(std::string_view text);
    static void Clear();
    // When on, every entry is also written to stderr (the runner and the desktop game turn it on).
    static void SetEcho(bool echo);
};

}  // namespace Engine
