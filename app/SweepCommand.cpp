/*
 * Hands a sweep to the Python script beside the executable and passes its exit code on. Only help
 * and an empty argument list are answered here; other arguments go on unchecked.
 */
#include "app/SweepCommand.hpp"

#include <cstdio>

#include "platform/desktop/Processes.hpp"

namespace App {
namespace {

constexpr const char* SweepScript = "sweep.py";
// Debian's interpreter, the one python3-distributed and python3-matplotlib install for.
constexpr const char* Python = "/usr/bin/python3";

constexpr const char* Usage =
    "usage: vossary sweep PLAN --out DIR [--scheduler ADDRESS] [--workers N]\n"
    "  PLAN                 a JSON or TOML plan: base settings, one or two settings to vary, careers,\n"
    "                       races, bot, seed (README.md, \"Sweeps\")\n"
    "  --out DIR            folder for sweep.csv, sweep.html, each variant's tables and the cache\n"
    "  --scheduler ADDRESS  a running Dask scheduler (tcp://HOST:PORT); without it a cluster of this\n"
    "                       machine's cores runs on the loopback\n"
    "  --workers N          worker processes of that local cluster (default: one per core)\n";

}  // namespace

int RunSweepCommand(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
        std::printf("%s", Usage);
        // Asking for help succeeds, while leaving out the plan is bad usage.
        return arguments.empty() ? 2 : 0;
    }
    const std::filesystem::path executable = Desktop::GetExecutablePath();
    std::vector<std::string> command = {(executable.parent_path() / SweepScript).string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Tells the script which executable is running, after the user's own arguments.
    command.insert(command.end(), {"--vossary", executable.string()});
    const int code = Desktop::RunProgram(Python, command);
    if (code < 0) std::fprintf(stderr, "vossary sweep: %s did not run\n", Python);
    // A negative code means that the interpreter did not start and becomes 1; a script that exits
    // with 2 makes this command return 2 as well.
    return code < 0 ? 1 : code;
}

}  // namespace App
