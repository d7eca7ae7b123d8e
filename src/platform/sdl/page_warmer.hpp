#pragma once

#include <cstddef>
#include <thread>

namespace aircup::sdl {

// Has the kernel give a new buffer its pages on a thread of its own. The first write to each
// page of a fresh buffer stops the writer while the kernel finds and zeroes a page: for the
// window's surface that is 900 pages at 1280x720 and 2000 at 1920x1080, all met by the first
// picture's drawing. Asked for them at once beside it, the kernel has them ready by the time
// the drawing arrives. Nothing is written to the buffer; where the system cannot do this, it
// does nothing.
class PageWarmer {
  public:
    PageWarmer() = default;
    PageWarmer(const PageWarmer&) = delete;
    PageWarmer& operator=(const PageWarmer&) = delete;
    ~PageWarmer() { finish(); }

    // Starts on the pages of [begin, begin + bytes), after the one started before is done.
    void warm(void* begin, std::size_t bytes);
    // Returns once the pages asked for are in (at once, long after they were asked for).
    void finish();

  private:
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::thread thread_;
#endif
};

}  // namespace aircup::sdl
