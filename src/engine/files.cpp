/*
 * Reads whole files up to a byte limit, and replaces files by filling a temporary beside the
 * target and renaming it over the old one. A replacement is constructed, written to and then
 * committed once; until the rename the old file stays untouched. The first error sticks: later
 * writes do nothing and commit reports it. Links are followed first, so the file behind a link is
 * replaced and the link stays.
 */
#include "engine/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>

namespace aircup {

namespace {

// As many links as the system itself follows before it gives up on a path.
constexpr int kMaxLinks = 40;
constexpr int kNameAttempts = 100;
// Shared by the making of temporary names and their cleanup, which recognises leftovers by this
// length.
constexpr int kSuffixLength = 10;

std::string errorText(int error) {
    return std::generic_category().message(error);
}

std::string quoted(const std::filesystem::path& p) {
    std::string s(1, '"');
    s += p.string();
    s += '"';
    return s;
}

// The file a path finally names, every symbolic link on the way followed; the path itself when
// it names nothing (yet).
bool followLinks(std::filesystem::path path, std::filesystem::path* out, std::string* why) {
    // A chain of 40 links still resolves, since the last pass looks at what the 40th names; a 41st
    // link fails.
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st = {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *out = path;
            return true;
        }
        // Some file systems report size 0 for a link, hence the 255. The spare byte reveals a
        // cut-off target: for a size of 9 the buffer holds 10, and a read that fills all 10 is
        // refused.
        std::string target(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || std::size_t(n) >= target.size()) {
            *why = "cannot follow the link " + quoted(path);
            return false;
        }
        target.resize(std::size_t(n));
        const std::filesystem::path next(target);
        // A relative target counts from the link's own folder: a/link naming b leads to a/b.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    *why = quoted(path) + " is a loop of links";
    return false;
}

std::string randomSuffix() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // One generator per thread needs no lock. The clock and process id still vary the seed where
    // random_device repeats itself.
    thread_local std::mt19937_64 rng([] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return (std::uint64_t(device()) << 32 ^ device()) ^ std::uint64_t(now) ^
               std::uint64_t(::getpid());
    }());
    // The array has 62 letters and a closing NUL, so the last valid index is 63 - 2 = 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string s(kSuffixLength, 'x');
    for (char& c : s)
        c = kLetters[pick(rng)];
    return s;
}

}  // namespace

FileRead readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead r;
    auto refuse = [&](std::string why) {
        r.status = FileRead::Status::Refused;
        r.why = std::move(why);
        r.text.clear();
        return r;
    };
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is not a refusal: the result goes back as it was initialised, without a
        // reason.
        if (errno == ENOENT) return r;
        return refuse("cannot be opened (" + errorText(errno) + ")");
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st = {};
    // Asks the open descriptor, not the path, so the checks hold for the very file being read even
    // if the path is renamed meanwhile.
    if (::fstat(fd, &st) != 0) return refuse("cannot be examined (" + errorText(errno) + ")");
    if (!S_ISREG(st.st_mode)) return refuse("is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (st.st_size < 0 || std::uintmax_t(st.st_size) > maxBytes) return refuse(tooLarge);
    // One byte more than allowed shows a file that grew after fstat.
    r.text.resize(std::size_t(st.st_size) + 1);
    std::size_t done = 0;
    // Reads until end of file. For a 100-byte file the buffer is 101: one read may bring 100, the
    // next finds the end. If the file grew, the full buffer doubles, capped at maxBytes + 1, and
    // filling that is refused.
    while (true) {
        if (done == r.text.size()) {
            if (r.text.size() > maxBytes) return refuse(tooLarge);
            r.text.resize(std::min(r.text.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, r.text.data() + done, r.text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse("cannot be read (" + errorText(errno) + ")");
        if (n == 0) break;
        done += std::size_t(n);
    }
    r.text.resize(done);
    r.status = FileRead::Status::Ok;
    // The permission bits count for an owner who could write anyway, as root can.
    r.writable =
        (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
    return r;
}

FileReplacement::FileReplacement(const std::filesystem::path& path, bool durable)
    : durable_(durable) {
    std::string why;
    if (!followLinks(path, &target_, &why)) {
        fail(why);
        return;
    }
    struct stat st = {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        fail(quoted(target_) + " is not a regular file");
        return;
    }
    // An existing file keeps its permission bits; a new one gets 0644 whatever the umask, as
    // fchmod ignores it.
    const mode_t mode = exists ? (st.st_mode & 07777) : 0644;
    const std::string base = target_.filename().string() + ".tmp-";
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        // In the target's own folder, because rename cannot cross file systems.
        temp_ = target_.parent_path() / (base + randomSuffix());
        // O_EXCL fails on a name already taken, which leads to another try with a new suffix;
        // other errors except EINTR end the loop.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno != EEXIST && errno != EINTR) break;
    }
    if (fd_ < 0) {
        // Saved before the calls below can change errno. Clearing temp_ keeps discard from
        // unlinking a file this object did not create.
        const int error = errno;
        temp_.clear();
        fail("cannot create a file beside " + quoted(target_) + " (" + errorText(error) + ")");
        return;
    }
    // Made private first, so nobody else opens it while it is half written.
    if (::fchmod(fd_, mode) != 0) fail("cannot set the permissions of " + quoted(temp_));
}

FileReplacement::~FileReplacement() {
    discard();
}

void FileReplacement::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
}

// May run repeatedly: it resets what it releases, and after a successful commit it finds nothing
// to do.
void FileReplacement::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool FileReplacement::write(std::string_view bytes) {
    while (error_.empty() && !bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part of the bytes, so the loop goes on with the rest. Zero
        // progress counts as a full disk, or the loop could spin forever.
        if (n <= 0) {
            fail("cannot write " + quoted(target_) + " (" + errorText(n < 0 ? errno : ENOSPC) +
                 ")");
            break;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return error_.empty();
}

bool FileReplacement::commit(std::string* why) {
    // Synced before the rename, so that after a crash the name does not lead to contents that
    // never reached the disk.
    if (error_.empty() && durable_ && ::fsync(fd_) != 0)
        fail("cannot write " + quoted(target_) + " (" + errorText(errno) + ")");
    if (error_.empty()) {
        // A full disk may show only here, when the last blocks are written out.
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0) fail("cannot write " + quoted(target_) + " (" + errorText(errno) + ")");
    }
    if (error_.empty() && std::rename(temp_.c_str(), target_.c_str()) != 0)
        fail("cannot replace " + quoted(target_) + " (" + errorText(errno) + ")");
    if (!error_.empty()) {
        discard();
        if (why) *why = error_;
        return false;
    }
    // The temporary name no longer belongs to this object, so the destructor must not unlink it.
    temp_.clear();
    if (durable_) {
        // The rename itself must last too.
        const std::filesystem::path folder = target_.parent_path();
        const int dir =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The new file is already in place, so a folder that cannot be opened does not turn the
        // result into a failure.
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

// Must not run while a replacement of the same path is in progress, as its temporary matches too.
// For save.json the prefix has 14 characters, so only names of 24 are removed.
void removeLeftoverTemporaries(const std::filesystem::path& path) {
    std::filesystem::path target;
    std::string why;
    if (!followLinks(path, &target, &why)) return;
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(
             target.parent_path().empty() ? "." : target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + kSuffixLength && name.starts_with(prefix))
            ::unlink(entry.path().c_str());
    }
}

bool replaceFile(const std::filesystem::path& path, std::string_view text, bool durable,
                 std::string* why) {
    FileReplacement file(path, durable);
    // The result can be ignored, since commit returns false after a failed write.
    file.write(text);
    return file.commit(why);
}

}  // namespace aircup
