#include "platform/sdl/page_warmer.hpp"

#include <cstdint>
#include <system_error>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace aircup::sdl {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

// Linux 5.14 and later; an older kernel refuses the advice and the pages come as they are
// written.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

void PageWarmer::warm(void* begin, std::size_t bytes) {
    finish();
    if (!begin || bytes == 0) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(begin) & ~(page - 1);
    const std::size_t length = reinterpret_cast<std::uintptr_t>(begin) + bytes - from;
    try {
        thread_ = std::thread([from, length] {
            // Pages are only faulted in, never written: should the buffer be gone meanwhile, the
            // advice fails or faults in what took its place.
            madvise(reinterpret_cast<void*>(from), length, MADV_POPULATE_WRITE);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the drawing faults the pages in as before.
    }
}

void PageWarmer::finish() {
    if (thread_.joinable()) thread_.join();
}

#else

void PageWarmer::warm(void*, std::size_t) {}
void PageWarmer::finish() {}

#endif

}  // namespace aircup::sdl
