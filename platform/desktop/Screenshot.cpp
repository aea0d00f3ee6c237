/*
 * Reads the framebuffer back from OpenGL, turns it upright, makes it opaque and writes it as a
 * PNG. It needs a current context and reads whichever framebuffer is bound for reading, from its
 * bottom-left corner.
 */
#include "platform/desktop/Screenshot.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/engine/ErrorLog.hpp"

namespace Desktop {

bool SaveScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // Rows must arrive without padding, since the buffer and the PNG writer both count on exactly
    // width * 4 bytes each. The setting stays in the context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one; PNG's the top. The frame is opaque whatever blending left in alpha.
    for (int y = 0; y < height / 2; ++y) {
        // Swaps rows in pairs from the outside in: with a height of 5, rows 0 and 4, then 1 and 3,
        // while row 2 stays.
        std::swap_ranges(
            pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
            pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
            pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), static_cast<int>(row))) {
        Engine::ErrorLog::Error("the screenshot could not be written: " + path);
        return false;
    }
    return true;
}

}  // namespace Desktop
