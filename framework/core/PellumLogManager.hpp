#pragma once
// The framework's log facade. In this product it is silent: every Log overload takes its arguments
// and writes nothing. The overloads need no instance, so a call made before start-up has created the
// facade (a test, a tool) is as harmless as any other.
#include <any>
#include <map>
#include <string>
#include <string_view>

#include "framework/core/PellumLogType.hpp"
#include "framework/core/PellumLogTypeScriptable.hpp"
#include "platform/engine/Component.hpp"

namespace Pellum::Core {

// A message whose text is built only when someone reads it. Hot callers (every event call) hand the
// facade one of these instead of a formatted string, which keeps their cost at nothing.
class LogMessage {
public:
    using Formatter = std::string (*)(const void* source);
    LogMessage(const void* source, Formatter format) : source(source), format(format) {}
    std::string ToString() const { return format(source); }

private:
    const void* source;
    Formatter format;
};

class PellumLogManager : public Engine::Component {
public:
    using Parameters = std::map<std::string, std::any>;

    // Null until the start-up has created the facade.
    static PellumLogManager* GetInstance() { return s_instance; }

    static void Log(PellumLogType, std::string_view) {}
    static void Log(PellumLogType, std::string_view, const Engine::Object*) {}
    static void Log(PellumLogType, const Parameters&) {}
    static void Log(PellumLogType, std::string_view, const Parameters&) {}
    static void Log(PellumLogType, const LogMessage&) {}

    // "Pellum Log: " + channel name + line feed + message.
    static std::string WrapMessage(PellumLogType logType, std::string_view message);

    // Set by the start-up from the loaded assets.
    const PellumLogTypeScriptable* settings = nullptr;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline PellumLogManager* s_instance = nullptr;
};

}  // namespace Pellum::Core
