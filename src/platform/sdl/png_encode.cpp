/*
 * Encodes a surface by handing SDL_image a stream whose callbacks read, write and seek in a
 * caller's string instead of a file. The writer is found first, then the stream is set up over a
 * Buffer on the stack, used for one save and freed. The callbacks reach that Buffer through the
 * stream's user pointer, so it has to outlive the stream.
 */
#include "platform/sdl/png_encode.hpp"

#include <algorithm>
#include <cstring>

#include <SDL_image.h>

#include "platform/sdl/late_library.hpp"

namespace aircup::sdl {

namespace {

using SavePng = decltype(&IMG_SavePNG_RW);

// SDL_image's writer: a late library where the build has a shared one, else linked. Null, with
// SDL's error saying why, when it cannot be had.
SavePng pngWriter() {
#ifdef AIRCUP_IMAGE_SONAME
    static LateLibrary lib(AIRCUP_IMAGE_SONAME);
    static SavePng save = nullptr;
    // The search runs once and its outcome is kept, but the error is set again on each call, as
    // other SDL calls may have replaced it.
    static const bool found = lib.find("IMG_SavePNG_RW", &save);
    if (!found) SDL_SetError("%s", lib.why().c_str());
    return save;
#else
    return &IMG_SavePNG_RW;
#endif
}

// A growing buffer behind SDL's stream interface.
struct Buffer {
    std::string* bytes;
    std::size_t at = 0;
};

Buffer& bufferOf(SDL_RWops* rw) {
    return *static_cast<Buffer*>(rw->hidden.unknown.data1);
}

Sint64 bufferSize(SDL_RWops* rw) {
    return Sint64(bufferOf(rw).bytes->size());
}

Sint64 bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Buffer& b = bufferOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? Sint64(b.at)
                                                : Sint64(b.bytes->size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    // A position past the end is accepted: reads there give 0, and a write first fills the gap
    // with zero bytes.
    b.at = std::size_t(base + offset);
    return Sint64(b.at);
}

std::size_t bufferRead(SDL_RWops* rw, void* to, std::size_t size, std::size_t count) {
    Buffer& b = bufferOf(rw);
    if (size == 0 || b.at >= b.bytes->size()) return 0;
    // Whole items only: with 10 bytes left and a size of 4, two items are read and 2 bytes stay.
    const std::size_t n = std::min(count, (b.bytes->size() - b.at) / size);
    std::memcpy(to, b.bytes->data() + b.at, n * size);
    b.at += n * size;
    return n;
}

std::size_t bufferWrite(SDL_RWops* rw, const void* from, std::size_t size, std::size_t count) {
    Buffer& b = bufferOf(rw);
    const std::size_t n = size * count;
    // Grows only past the end, so a write after seeking back replaces bytes in place.
    if (b.at + n > b.bytes->size()) b.bytes->resize(b.at + n);
    std::memcpy(b.bytes->data() + b.at, from, n);
    b.at += n;
    return count;
}

int bufferClose(SDL_RWops*) {
    return 0;  // freed by its maker
}

}  // namespace

bool encodePng(SDL_Surface* surface, std::string* bytes, std::string* error) {
    bytes->clear();
    const SavePng save = pngWriter();
    if (!save) {
        *error = SDL_GetError();
        return false;
    }
    Buffer buffer{bytes};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        *error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = bufferSize;
    rw->seek = bufferSeek;
    rw->read = bufferRead;
    rw->write = bufferWrite;
    rw->close = bufferClose;
    rw->hidden.unknown.data1 = &buffer;
    // With freedst 0 the writer leaves the stream open, and it is freed here on success and
    // failure alike.
    const bool ok = save(surface, rw, /*freedst=*/0) == 0;
    SDL_FreeRW(rw);
    if (!ok) *error = IMG_GetError();
    return ok;
}

}  // namespace aircup::sdl
