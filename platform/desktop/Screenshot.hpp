#pragma once
// Writes what the frame drew (the back buffer, before the swap) as a PNG of the drawable's size.
#include <string>

namespace Desktop {

// False, with the reason in the error log, when the file cannot be written.
bool SaveScreenshot(const std::string& path, int width, int height);

}  // namespace Desktop
