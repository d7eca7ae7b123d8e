/*
 * Maps a whole font file read-only in the constructor and opens faces from that memory at whatever
 * size is asked. A failure does not throw: it leaves data_ null and keeps the reason, which open()
 * passes on as SDL_ttf's error.
 */
#include "platform/sdl/font_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace aircup::sdl {

FontFile::FontFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    const bool sized = fd >= 0 && ::fstat(fd, &st) == 0;
    if (!sized || st.st_size <= 0) {
        // The message is built before close(), which may overwrite errno.
        error_ = "Couldn't open " + path + ": " + (sized ? "it is empty" : std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return;
    }
    // Mapped, not read: the desktop shares the system's cached pages and touches only the tables
    // and glyphs it uses.
    void* data = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED) {
        error_ = "Couldn't map " + path + ": " + std::strerror(errno);
        return;
    }
    data_ = data;
    size_ = std::size_t(st.st_size);
}

FontFile::~FontFile() {
    if (data_) ::munmap(data_, size_);
}

TTF_Font* FontFile::open(int pointSize) const {
    if (!data_) {
        TTF_SetError("%s", error_.c_str());
        return nullptr;
    }
    // The 1 makes the font close the RWops with itself; that frees only the wrapper, not the
    // mapped bytes.
    return TTF_OpenFontRW(SDL_RWFromConstMem(data_, int(size_)), 1, pointSize);
}

}  // namespace aircup::sdl
