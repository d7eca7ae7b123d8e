#pragma once

#include <string>

namespace aircup::sdl {

// A shared library loaded when the game first needs it instead of at its start. The build
// names it by its soname (CMakeLists.txt, aircup_late_library) where the platform has shared
// ones; SDL_mixer brings its codecs, about thirty more libraries, and SDL_image another dozen,
// all of which the dynamic loader would otherwise map and bind before the first picture.
class LateLibrary {
  public:
    // Loads `soname`; a library that is not there leaves the object empty, saying why.
    explicit LateLibrary(const char* soname);
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // The function `name` into `f`; false (and why() says so) when it cannot be had.
    template <class F>
    bool find(const char* name, F* f) {
        *f = reinterpret_cast<F>(address(name));
        return *f != nullptr;
    }
    // Why the library or the last function looked for is missing.
    const std::string& why() const { return why_; }

  private:
    void* address(const char* name);

    void* handle_ = nullptr;  // kept for the rest of the run
    std::string why_;
};

}  // namespace aircup::sdl
