#pragma once
// `vossary simulate`: plays careers of the bot on all cores with a progress bar on stderr (or joins the
// parts of a run played apart), writes levels.csv, careers.csv, races.csv and goals.csv, and draws
// report.png and report.html from them.
#include <filesystem>
#include <string>
#include <vector>

namespace App {

// `arguments` follow the word "simulate". Returns the exit code: 0 done, 1 a career failed or the
// report could not be drawn, 2 bad options.
int RunSimulateCommand(const std::vector<std::string>& arguments);

// Draws report.png and report.html from the tables in `folder` with the plotting script; false when
// it failed (it said why on stderr).
bool DrawReport(const std::filesystem::path& script, const std::filesystem::path& folder,
                const std::string& title);

}  // namespace App
