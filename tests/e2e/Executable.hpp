#pragma once
// Runs the vossary executable itself, as a player or a CI job would, and copies of the shipped
// assets for runs on altered content.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/GameFixture.hpp"

namespace E2e {

struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// `prefix` goes before the executable on the shell line (variables, a wrapper); the arguments are
// the test's own, quoted for the shell.
inline Outcome RunShell(const std::string& line) {
    Outcome outcome;
    std::FILE* pipe = ::popen((line + " 2>&1").c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.output.append(buffer, read);
    const int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

inline std::string GameCommand(const std::vector<std::string>& arguments, const std::string& prefix = {}) {
    std::string command = prefix + VOSSARY_EXECUTABLE;
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    return command;
}

inline Outcome RunGame(const std::vector<std::string>& arguments, const std::string& prefix = {}) {
    return RunShell(GameCommand(arguments, prefix));
}

// A copy of the shipped assets in `folder`/assets; `prefix` for RunGame that makes the game use it.
class AssetsCopy {
public:
    explicit AssetsCopy(const std::filesystem::path& folder) : path(folder / "assets") {
        std::filesystem::remove_all(path);
        std::filesystem::copy(ShippedAssets, path, std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& GetPath() const { return path; }
    std::string Prefix() const { return "VOSSARY_ASSETS='" + path.string() + "' "; }

    // Rewrites the JSON document `file` (relative to the assets folder) through `change`.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json document = nlohmann::json::parse(std::ifstream(path / file));
        change(document);
        std::ofstream(path / file) << document.dump();
    }

private:
    std::filesystem::path path;
};

}  // namespace E2e
