#pragma once
// Worker processes and helper programs for the desktop tools. A worker is a fork of the calling
// process: it starts with a copy of everything, so work that leans on process-wide state gets a clean
// copy of its own, and nothing it does reaches the parent but the lines it sends.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Desktop {

// Hands one line (without its newline) from a worker to the parent.
using SendLine = std::function<void(const std::string& line)>;

struct WorkerCallbacks {
    // Runs in the worker; the worker ends when it returns (with code 3 when it throws).
    std::function<void(int job, const SendLine& send)> work;
    // Run in the parent, in the order the worker sent them.
    std::function<void(int job, const std::string& line)> onLine;
    // Run in the parent when the worker has ended: empty for a clean end, else what happened.
    std::function<void(int job, const std::string& failure)> onEnd;
};

// Runs jobs 0 .. count - 1, one per worker process, at most `parallel` at a time. Throws
// std::runtime_error when a pipe or a process cannot be made.
void RunInWorkers(int count, int parallel, const WorkerCallbacks& callbacks);

// Runs `program` with exactly these arguments (found on PATH, never through a shell) and waits for it.
// Returns its exit code; -1 when it could not be started or did not exit normally.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// The running executable's own file.
std::filesystem::path GetExecutablePath();

}  // namespace Desktop
