#include "engine/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace aircup {

namespace {

// Short: a holder that locks again at once leaves only a brief gap for the next one to take.
constexpr auto kPoll = std::chrono::microseconds(200);
// Someone may remove the lock file while another game holds it; the next game then makes a new
// one. A lock is only good on the file the name shows now.
constexpr int kRenamedTries = 8;

bool namesThisFile(int fd, const std::filesystem::path& name) {
    struct stat held = {}, named = {};
    return ::fstat(fd, &held) == 0 && ::stat(name.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

FolderLock::FolderLock(std::filesystem::path lockFile) : file_(std::move(lockFile)) {}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::Try FolderLock::tryOnce() {
    for (int attempt = 0; attempt < kRenamedTries; ++attempt) {
        if (fd_ < 0) {
            // Read-only is enough to lock, and works on a lock file another user made. Never
            // through a link: a planted one would have the game create files elsewhere.
            fd_ = ::open(file_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd_ < 0) return Try::Unsupported;
        }
        int rc;
        while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (rc != 0) return errno == EWOULDBLOCK ? Try::Busy : Try::Unsupported;
        if (namesThisFile(fd_, file_)) return Try::Held;
        ::close(fd_);  // also drops the lock on the old file
        fd_ = -1;
    }
    return Try::Busy;
}

bool FolderLock::acquire(std::chrono::milliseconds patience) {
    if (depth_ > 0 || file_.empty()) {
        ++depth_;
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        const Try t = tryOnce();
        if (t != Try::Busy) {
            locked_ = t == Try::Held;
            depth_ = 1;
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(kPoll, deadline - now));
    }
}

void FolderLock::release() {
    if (depth_ == 0 || --depth_ > 0) return;
    if (locked_) ::flock(fd_, LOCK_UN);
    locked_ = false;
}

}  // namespace aircup
