#include "platform/sdl/gl_kind.hpp"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <SDL_syswm.h>
#endif

namespace aircup::sdl {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

// A device node a GPU driver would open: DRM render or card nodes, or NVIDIA's own.
bool gpuDevice() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", ec);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// An X server hands a client a GPU through DRI3 or DRI2, or NVIDIA's own extension; without
// any of them its OpenGL is drawn on the CPU, whatever the machine has.
bool xServerWithoutGpu(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL has Xlib loaded already; asking it costs no new library.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return false;
    using Query = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<Query>(dlsym(xlib, "XQueryExtension"));
    bool gpu = !query;
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
        int op = 0, event = 0, error = 0;
        gpu = gpu || query(info.info.x11.display, ext, &op, &event, &error);
    }
    dlclose(xlib);
    return !gpu;
}
#else
bool xServerWithoutGpu(SDL_Window*) {
    return false;
}
#endif

#endif

}  // namespace

GlKind judgeOpenGl([[maybe_unused]] SDL_Window* window) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::strcmp(forced, "0") != 0 && std::strcmp(forced, "false") != 0)
        return {true, "LIBGL_ALWAYS_SOFTWARE is set"};
    if (!gpuDevice()) return {true, "no GPU device, so OpenGL would draw on the CPU"};
    if (window && xServerWithoutGpu(window))
        return {true, "the X server offers no GPU, so OpenGL would draw on the CPU"};
    return {false, "a GPU is at hand"};
#else
    return {false, "OpenGL is the platform's own"};
#endif
}

}  // namespace aircup::sdl
