// vossary_desktop_demo: the front end on its stand-in scene, to look at the renderer before the game's
// scene exists. Takes the front end's options (see Desktop::GetOptionsHelp) and --gallery.
#include <algorithm>
#include <cstdio>

#include "platform/desktop/App.hpp"
#include "platform/desktop/Demo.hpp"
#include "platform/engine/ErrorLog.hpp"

int main(int argc, char** argv) {
    Desktop::RunOptions options = Desktop::ParseOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\noptions:\n%s  --gallery                  show every sprite and flag\n",
                     options.error.c_str(), Desktop::GetOptionsHelp());
        return 2;
    }
    Engine::ErrorLog::SetEcho(true);
    Engine::Runtime runtime;
    const bool gallery =
        std::find(options.unparsed.begin(), options.unparsed.end(), "--gallery") != options.unparsed.end();
    Desktop::BuildDemoScene(gallery);
    return Desktop::Run(runtime, options);
}
