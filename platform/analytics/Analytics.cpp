/*
 * Turns progression events into JSON lines, keeps recent ones in memory and, once a folder is set,
 * appends each to a log file that is rotated by size. All calls work on the one process-wide State
 * behind GetState. AddProgressionEvent builds the line and hands it to AppendToLog, which checks
 * the file, rotates it when full and reports whether the write went through. Nothing here locks,
 * so calls must not overlap between threads.
 */
#include "platform/analytics/Analytics.hpp"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace Analytics {
namespace {

struct State {
    // Empty means that events stay in memory only.
    std::filesystem::path folder;
    std::uintmax_t logLimit = Sdk::DefaultLogLimit;
    bool initialized = false;
    bool asksForTracking = false;
    TrackingAuthorization answer = TrackingAuthorization::Authorized;
    std::vector<std::string> events;
};

// Built on first use, so it can be reached even while other statics are being initialised.
State& GetState() {
    static State state;
    return state;
}

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
        case ProgressionStatus::Undefined:
            break;
    }
    return "undefined";
}

// Only a regular file, or none yet, is opened. The folder was checked at start-up, but the log may
// have become a FIFO or a device since, and opening one would block the game or write elsewhere.
bool IsRegularOrAbsent(const std::filesystem::path& file) {
    std::error_code error;
    // The error-code overload does not throw. A status that cannot be read gives neither of the
    // two accepted kinds, so such a file is refused. Links are followed: what counts is the
    // target.
    const std::filesystem::file_type kind = std::filesystem::status(file, error).type();
    return kind == std::filesystem::file_type::not_found || kind == std::filesystem::file_type::regular;
}

// A full log becomes the one older file (replacing the one before), and a fresh log begins.
bool AppendToLog(const std::string& line) {
    const State& state = GetState();
    const std::filesystem::path file = Sdk::GetLogFile();
    std::error_code error;
    std::filesystem::create_directories(state.folder, error);
    if (!IsRegularOrAbsent(file)) return false;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A missing log sets `error` and skips the rotation. The 1 is the newline: with a limit of 100
    // and 60 bytes in the file, a line of 39 still fits exactly, while one of 40 starts a new log.
    // A line longer than the limit is still written whole.
    if (!error && size + line.size() + 1 > state.logLimit) {
        if (!IsRegularOrAbsent(Sdk::GetOlderLogFile())) return false;
        // When the rename fails, the line below goes to the end of the full log instead of being
        // lost.
        std::filesystem::rename(file, Sdk::GetOlderLogFile(), error);
    }
    std::ofstream log(file, std::ios::app);
    log << line << '\n';
    // Writes are buffered, so a full disk may only show at the flush. A file that did not open
    // fails here too.
    return static_cast<bool>(log.flush());
}

}  // namespace

void Sdk::SetLogLimit(std::uintmax_t bytes) {
    GetState().logLimit = bytes;
}

std::filesystem::path Sdk::GetOlderLogFile() {
    const std::filesystem::path file = GetLogFile();
    // Without a folder the path stays empty, rather than becoming a file named ".1" in the working
    // directory.
    return file.empty() ? file : std::filesystem::path(file.string() + ".1");
}

void Sdk::SetLogFolder(const std::filesystem::path& folder) {
    GetState().folder = folder;
}

std::filesystem::path Sdk::GetLogFile() {
    const State& state = GetState();
    return state.folder.empty() ? std::filesystem::path() : state.folder / "events.jsonl";
}

void Sdk::Initialize() {
    GetState().initialized = true;
}
bool Sdk::IsInitialized() {
    return GetState().initialized;
}
bool Sdk::IsTrackingAuthorizationPlatform() {
    return GetState().asksForTracking;
}
void Sdk::SetTrackingAuthorizationPlatform(bool asks) {
    GetState().asksForTracking = asks;
}
void Sdk::SetTrackingAnswer(TrackingAuthorization answer) {
    GetState().answer = answer;
}

void Sdk::RequestTrackingAuthorization(ITrackingAuthorizationListener& listener) {
    // The one matching callback runs before this call returns, so the listener need only live that
    // long.
    switch (GetState().answer) {
        case TrackingAuthorization::NotDetermined:
            listener.OnNotDetermined();
            break;
        case TrackingAuthorization::Restricted:
            listener.OnRestricted();
            break;
        case TrackingAuthorization::Denied:
            listener.OnDenied();
            break;
        case TrackingAuthorization::Authorized:
            listener.OnAuthorized();
            break;
    }
}

bool Sdk::AddProgressionEvent(ProgressionStatus status, std::string_view progression1,
                              std::string_view progression2) {
    State& state = GetState();
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    nlohmann::ordered_json event;
    event["time"] = now;
    event["event"] = "progression";
    event["status"] = StatusName(status);
    event["progression1"] = progression1;
    event["progression2"] = progression2;
    // Throws on text that is not valid UTF-8, so both progression names must be UTF-8; the event
    // is then neither logged nor kept.
    std::string line = event.dump();
    // Having no folder counts as success, since there was no log to fail.
    const bool logged = state.folder.empty() || AppendToLog(line);
    if (state.events.size() >= 4096) state.events.erase(state.events.begin(), state.events.begin() + 2048);
    state.events.push_back(std::move(line));
    return logged;
}

const std::vector<std::string>& Sdk::GetEvents() {
    return GetState().events;
}

void Sdk::Reset() {
    State& state = GetState();
    // Also forgets the folder, the limit and the tracking answer; log files on disk stay. A
    // reference from GetEvents stays valid and now sees an empty list.
    state = State{};
}

}  // namespace Analytics
