#pragma once
// The analytics SDK layer: progression events appended to a local event log, one JSON object per
// line with a timestamp, in the player's data folder. A log that reaches its size limit becomes the
// older log (events.jsonl.1, replacing the one before) and a fresh one begins, so the two together
// never hold much more than twice the limit.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Analytics {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

// Answers of the operating system's tracking-authorisation request, one callback per answer.
class ITrackingAuthorizationListener {
public:
    virtual ~ITrackingAuthorizationListener() = default;
    virtual void OnNotDetermined() = 0;
    virtual void OnRestricted() = 0;
    virtual void OnDenied() = 0;
    virtual void OnAuthorized() = 0;
};

class Sdk {
public:
    // Where the event log goes (events.jsonl inside `folder`); until set, events are kept in memory only.
    static void SetLogFolder(const std::filesystem::path& folder);
    static std::filesystem::path GetLogFile();
    static std::filesystem::path GetOlderLogFile();
    static constexpr std::uintmax_t DefaultLogLimit = 1 << 20;
    static void SetLogLimit(std::uintmax_t bytes);

    static void Initialize();
    static bool IsInitialized();

    // True on a platform that asks the user before tracking (iOS); tests and tools may switch it on.
    static bool IsTrackingAuthorizationPlatform();
    static void SetTrackingAuthorizationPlatform(bool asks);
    // Asks the platform; the answer arrives through `listener`. `answer` is what the platform says
    // (a desktop build answers at once with the configured answer).
    static void RequestTrackingAuthorization(ITrackingAuthorizationListener& listener);
    static void SetTrackingAnswer(TrackingAuthorization answer);

    // False when the event log could not take the event (it is kept in memory all the same): it is
    // no longer a regular file, or the write failed.
    static bool AddProgressionEvent(ProgressionStatus status, std::string_view progression1,
                                    std::string_view progression2);
    // The lines written since start-up (or the last Reset), for tests and tools.
    static const std::vector<std::string>& GetEvents();
    static void Reset();
};

}  // namespace Analytics
