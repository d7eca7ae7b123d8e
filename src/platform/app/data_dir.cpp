#include "platform/app/data_dir.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace aircup {

namespace {

constexpr const char* kApplication = "aircup";
// Earlier versions named an organisation as well, so the folder came twice: aircup/aircup.
constexpr const char* kEarlierSubfolder = "aircup";

// Moves what an earlier version kept in aircup/aircup up into aircup/. Nothing is overwritten:
// an entry whose name the new folder already has stays where it is, and so does the old folder
// then, with a word on standard error.
void carryOver(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path old = dir / kEarlierSubfolder;
    std::error_code ec;
    if (!fs::is_directory(old, ec) || fs::is_symlink(old, ec)) return;
    bool left = false;
    for (const auto& entry : fs::directory_iterator(old, ec)) {
        const fs::path to = dir / entry.path().filename();
        std::error_code moved;
        if (fs::exists(fs::symlink_status(to, moved)) ||
            (fs::rename(entry.path(), to, moved), moved))
            left = true;
    }
    if (ec) left = true;
    if (!left) fs::remove(old, ec);
    if (left || ec)
        std::fprintf(stderr,
                     "aircup: some files of the earlier data folder \"%s\" were left there: the "
                     "data folder \"%s\" has files of the same names\n",
                     old.string().c_str(), dir.string().c_str());
}

std::optional<std::filesystem::path> defaultDataDir(std::string* error) {
    // An empty XDG_DATA_HOME means "unset"; SDL would put the folder under "/" instead.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) ::unsetenv("XDG_DATA_HOME");
    // No organisation: the folder is ~/.local/share/aircup/ itself.
    char* pref = SDL_GetPrefPath("", kApplication);
    if (!pref) {
        *error = std::string("cannot find the per-user data folder: ") + SDL_GetError();
        return std::nullopt;
    }
    std::filesystem::path dir(pref);
    SDL_free(pref);
    carryOver(dir);
    return dir;
}

// Writing a file is the only reliable test: permissions, read-only mounts and full disks all
// show up here, before the player has lost a setting. Plain system calls: a file stream would
// set up the C++ locale for two bytes. A page's folder is in memory, which takes any file until
// memory runs out, so the test proves nothing there and a slow phone's start-up is spared it.
bool canWriteIn(const std::filesystem::path& dir) {
#ifdef __EMSCRIPTEN__
    (void)dir;
    return true;
#else
    const std::string probe = (dir / (".aircup-probe-" + std::to_string(::getpid()))).string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = ::write(fd, "ok", 2) == 2;
    const bool closed = ::close(fd) == 0;
    ::unlink(probe.c_str());
    return written && closed;
#endif
}

}  // namespace

std::optional<std::filesystem::path> prepareDataDir(
    const std::optional<std::filesystem::path>& chosen, std::string* error) {
    std::optional<std::filesystem::path> dir = chosen;
    if (!dir) dir = defaultDataDir(error);
    if (!dir) return std::nullopt;
    if (dir->empty()) {
        *error = "the data folder name is empty";
        return std::nullopt;
    }
    const std::string shown = "data folder \"" + dir->string() + "\"";
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
    if (ec) {
        *error = "cannot create the " + shown + ": " + ec.message();
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(*dir, ec)) {
        *error = "the " + shown + " is not a folder";
        return std::nullopt;
    }
    if (!canWriteIn(*dir)) {
        *error = "cannot write in the " + shown;
        return std::nullopt;
    }
    return dir;
}

}  // namespace aircup
