// The vossary executable. Until the game's scene exists it runs the engine loop on an empty scene.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Runtime.hpp"

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    Engine::ErrorLog::SetEcho(true);
    Engine::Runtime runtime;
    std::printf("Vossary: no game scene yet; running the engine loop on an empty scene for %d frames.\n", frames);
    for (int frame = 0; frame < frames; ++frame) runtime.Tick(1.0f / 60.0f);
    std::printf("Done: %ld frames, %.2f s of game time.\n", runtime.GetTime().frameCount, runtime.GetTime().time);
    return 0;
}
