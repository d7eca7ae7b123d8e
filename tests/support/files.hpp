#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace aircup::testing {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What a path is and holds, to tell that nothing touched it.
struct FileState {
    std::filesystem::file_type type;
    std::string link;
    std::string text;
    std::filesystem::perms perms;
    bool operator==(const FileState&) const = default;
};

inline FileState stateOf(const std::filesystem::path& p) {
    namespace fs = std::filesystem;
    const fs::file_status status = fs::symlink_status(p);
    FileState s{status.type(), {}, {}, status.permissions()};
    if (status.type() == fs::file_type::symlink) s.link = fs::read_symlink(p).string();
    if (status.type() == fs::file_type::regular) {
        // Readable for a moment even when it is not (this process may not be root).
        fs::permissions(p, fs::perms::owner_read, fs::perm_options::add);
        s.text = slurp(p);
        fs::permissions(p, status.permissions());
    }
    return s;
}

// Lines in a text (a last line without a newline counts too).
inline int lineCount(const std::string& text) {
    const int breaks = int(std::count(text.begin(), text.end(), '\n'));
    return breaks + (!text.empty() && text.back() != '\n');
}

// The temporary files in a folder (anything with ".tmp" in its name), sorted.
inline std::vector<std::string> temporaries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Files of this process cannot grow beyond `bytes` while it lives: writes fail as on a full
// disk (EFBIG instead of ENOSPC), for any user and without a file system of its own.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

// What a player or an attacker may leave where one of the game's files belongs, which the game
// must neither write over nor read on without end.
struct FileObstacle {
    const char* what;
    // Makes it at a path; a regular one holds `text`.
    std::function<void(const std::filesystem::path&, const std::string& text)> make;
    bool readable = false;       // the game may read what it holds, though not write it
    bool bindsOnlyUser = false;  // only a user who is not root is kept out
};

inline std::vector<FileObstacle> fileObstacles() {
    namespace fs = std::filesystem;
    using Path = const fs::path&;
    using Text = const std::string&;
    return {
        {"a folder", [](Path p, Text) { fs::create_directories(p); }},
        {"a FIFO", [](Path p, Text) { ::mkfifo(p.c_str(), 0644); }},
        {"a link to an endless device", [](Path p, Text) { fs::create_symlink("/dev/zero", p); }},
        {"a link to a file that fails to read",
         [](Path p, Text) { fs::create_symlink("/proc/self/mem", p); }},
        {"a file over 1 MiB",
         [](Path p, Text t) { std::ofstream(p) << t << std::string(1 << 20, ';'); }},
        {"a file without read permission",
         [](Path p, Text t) {
             std::ofstream(p) << t;
             fs::permissions(p, fs::perms::none);
         },
         false, true},
        {"a read-only file",
         [](Path p, Text t) {
             std::ofstream(p) << t;
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read);
         },
         true},
    };
}

}  // namespace aircup::testing
