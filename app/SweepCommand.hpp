#pragma once
// `vossary sweep`: a settings sweep on Dask's distributed scheduler, played by sweep.py (next to the
// executable) with Debian's Python, each task a `vossary simulate` of this executable.

#include <string>
#include <vector>

namespace App {

// `arguments` follow the word "sweep". Returns the exit code: 0 done, 1 a task failed twice or the
// sweep could not run, 2 a bad plan or bad options.
int RunSweepCommand(const std::vector<std::string>& arguments);

}  // namespace App
