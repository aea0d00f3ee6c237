// LeakSanitizer checks at exit, after SDL and the GL loader have closed the libraries they opened
// (X11, the GL driver, D-Bus): allocations those libraries keep for the process would then show with
// stacks that no suppression can name. Opening them once more, never to be unloaded, keeps their
// names on the stacks so that lsan.supp can tell them from this project's own leaks.
#include <dlfcn.h>

namespace {

const bool s_librariesKept = [] {
    const char* libraries[] = {
        "libX11.so.6",    "libX11-xcb.so.1", "libXext.so.6",     "libXcursor.so.1",   "libXi.so.6",
        "libXrandr.so.2", "libXss.so.1",     "libXxf86vm.so.1",  "libXfixes.so.3",    "libXrender.so.1",
        "libGL.so.1",     "libGLX.so.0",     "libGLX_mesa.so.0", "libEGL.so.1",       "libdbus-1.so.3",
        "libudev.so.1",   "libdecor-0.so.0", "libLLVM-15.so.1",  "libgallium_dri.so", "swrast_dri.so",
    };
    for (const char* library : libraries) dlopen(library, RTLD_NOW | RTLD_NODELETE);
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    return true;
}();

}  // namespace
