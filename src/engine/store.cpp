#include "engine/store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/simpleini.hpp"

namespace aircup {

struct Store::Ini {
    CSimpleIniA data{/*utf8=*/true, /*multiKey=*/false, /*multiLine=*/false};
};

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Turns any bytes into a text SimpleIni reads the same way before and after a save of it. Its
// parse files some odd lines under names that a save then writes back as other sections, so a
// value the game could not read before would appear after the save, or one it could would go:
// - a NUL would end the parse early; it becomes a line break so later keys still count;
// - a "[" line without its "]" names no section, yet the keys after it are filed under a name
//   that runs on over those lines; it is skipped like any other line that does not parse (it
//   becomes a comment), and the keys after it stay in the section before it.
void prepareForParse(std::string& text) {
    auto lineBreak = [](char c) { return c == '\n' || c == '\r'; };
    for (char& c : text) {
        if (c == '\0') c = '\n';
    }
    // SimpleIni skips a byte-order mark at the very start, so the first line begins after it.
    const bool marked = std::string_view(text).starts_with(kByteOrderMark);
    for (std::size_t i = marked ? kByteOrderMark.size() : 0; i < text.size();) {
        std::size_t start = i;
        while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
            ++start;
        std::size_t end = start;
        while (end < text.size() && !lineBreak(text[end]))
            ++end;
        const std::string_view line = std::string_view(text).substr(start, end - start);
        if (line.starts_with('[') && line.find(']') == std::string_view::npos) text[start] = ';';
        i = end + 1;
    }
}

// SimpleIni skips a byte-order mark at the very start of a file. A saved text can begin with one
// that is no mark but the start of a key (one beginning with a mark and a "["), which would then
// be read as a section header; a line break in front keeps it a key.
void guardLeadingMark(std::string& text) {
    if (std::string_view(text).starts_with(kByteOrderMark)) text.insert(0, "\n");
}

}  // namespace

Store::Store(std::filesystem::path file) : file_(std::move(file)), ini_(std::make_unique<Ini>()) {}
Store::~Store() {
    if (open_) close();
}

void Store::open() {
    ini_->data.Reset();
    open_ = true;
    dirty_ = false;
    if (file_.empty()) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::ostringstream raw;
    raw << in.rdbuf();
    std::string text = raw.str();
    prepareForParse(text);
    ini_->data.LoadData(text);
}

bool Store::parseNumber(std::string_view text, double& out) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string Store::formatNumber(double value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}

double Store::read(std::string_view section, std::string_view key, double fallback) const {
    const std::string s(section), k(key);
    const char* text = ini_->data.GetValue(s.c_str(), k.c_str(), nullptr);
    double v = 0;
    return text && parseNumber(text, v) ? v : fallback;
}

void Store::write(std::string_view section, std::string_view key, double value) {
    const std::string s(section), k(key), v = formatNumber(value);
    ini_->data.SetValue(s.c_str(), k.c_str(), v.c_str());
    dirty_ = true;
}

bool Store::close() {
    open_ = false;
    if (!dirty_) return true;
    dirty_ = false;
    if (file_.empty()) return true;
    std::string text;
    if (ini_->data.Save(text) < 0) {
        warnOnce("cannot encode the settings file; nothing will be saved");
        return false;
    }
    guardLeadingMark(text);
    if (!writeFile(text)) return false;
    if (onWritten_) onWritten_();
    return true;
}

namespace {

bool namesThisFile(int fd, const std::filesystem::path& name) {
    struct stat held = {}, named = {};
    return ::fstat(fd, &held) == 0 && ::stat(name.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Opens the shared temporary file locked for this process alone, emptied. Another game running on
// the same folder writes through the same name, and two writers sharing it would mix their texts.
// The kernel drops a lock when its holder dies, so a killed writer never blocks the next one; a
// writer that holds it for long (stopped, not dead) costs this write after half a second, never
// a frozen game.
int openLockedTemp(const std::filesystem::path& tmp) {
    constexpr int kAttempts = 500;
    constexpr auto kPause = std::chrono::milliseconds(1);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return -1;
        int locked;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        const bool busy = locked != 0 && errno == EWOULDBLOCK;
        // Without locks (a folder that has none) this is the lone-writer case. With the lock, the
        // name must still be this file: another writer may just have renamed it into place.
        const bool ours = locked != 0 ? !busy : namesThisFile(fd, tmp);
        if (ours) {
            if (::ftruncate(fd, 0) == 0) return fd;
            ::close(fd);
            return -1;
        }
        ::close(fd);
        if (busy) std::this_thread::sleep_for(kPause);
    }
    return -1;
}

}  // namespace

bool Store::writeFile(const std::string& text) {
    const std::filesystem::path tmp = file_.string() + ".tmp";
    const int fd = openLockedTemp(tmp);
    bool ok = fd >= 0;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // Renamed while still locked, so no other writer can truncate the text on its way in.
    ok = ok && std::rename(tmp.c_str(), file_.c_str()) == 0;
    if (!ok && fd >= 0) ::unlink(tmp.c_str());  // still ours: the lock is held
    if (fd >= 0) ::close(fd);
    if (!ok) {
        warnOnce("cannot write " + file_.string() + "; nothing will be saved");
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void Store::warnOnce(const std::string& message) {
    if (warned_) return;
    warned_ = true;
    std::cerr << "aircup: " << message << "\n";
}

}  // namespace aircup
