#pragma once
// The game's window and its OpenGL 3.3 core context (SDL2). Sizes come in two units: window points
// (what SDL's mouse events use) and drawable pixels (what GL draws; larger on high-DPI displays).
#include <string>

struct SDL_Window;

namespace Desktop {

struct WindowSettings {
    std::string title = "Vossary";
    int width = 540;  // points
    int height = 960;
    bool vsync = true;
    // 0 for none; -1 for 4 on a GPU and none on a software renderer (which pays per sample). Falls
    // back to none when the driver refuses.
    int msaaSamples = -1;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current; false with the reason in the error log.
    bool Open(const WindowSettings& settings);

    SDL_Window* GetHandle() const { return window; }
    unsigned GetId() const;
    void GetDrawableSize(int& width, int& height) const;
    void GetSize(int& width, int& height) const;
    // Hands the frame drawn so far to the GPU without waiting for it, so that a GPU that is the CPU
    // (Mesa's llvmpipe) draws it while the caller goes on.
    void Submit();
    // Shows the frame drawn (waiting for the GPU to finish it).
    void Swap();

private:
    bool Create(const WindowSettings& settings, int samples);
    void Close();

    SDL_Window* window = nullptr;
    void* context = nullptr;
};

}  // namespace Desktop
