#include "engine/store.hpp"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/files.hpp"
#include "engine/simpleini.hpp"

namespace aircup {

struct Store::Ini {
    CSimpleIniA data{/*utf8=*/true, /*multiKey=*/false, /*multiLine=*/false};
};

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Far above anything the game writes; a larger file is not one of its own.
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;
// Another game's access takes a few milliseconds. One that holds the lock for longer (stopped,
// or another program) costs one short wait; after that each access only looks, until the lock
// comes free. Before the file was ever read the game knows none of its values, and whatever it
// wrote would rest on defaults, so the first access (and the last) waits longer once.
constexpr auto kPatience = std::chrono::milliseconds(100);
constexpr auto kPatienceWhileBusy = std::chrono::milliseconds(2);
constexpr auto kPatienceUnread = std::chrono::milliseconds(2000);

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
    if (std::string_view(text).starts_with(kByteOrderMark)) text.insert(text.begin(), '\n');
}

// The data folder's lock file, beside the store.
std::filesystem::path lockFileOf(const std::filesystem::path& file) {
    return file.empty() ? file : file.parent_path() / "aircup.lock";
}

}  // namespace

Store::Store(std::filesystem::path file)
    : file_(std::move(file)), ini_(std::make_unique<Ini>()), lock_(lockFileOf(file_)) {}

Store::~Store() {
    while (depth_ > 0)
        close();
    flush();
}

void Store::open() {
    if (depth_++ > 0) return;
    dirty_ = false;
    if (file_.empty() || !notSaving_.empty()) return;
    held_ = lock_.acquire(missedLock_ ? kPatienceWhileBusy : read_ ? kPatience : kPatienceUnread);
    missedLock_ = !held_;
    // Without the lock the game goes on with what it knows; its changes wait for the next access.
    if (!held_) {
        wentUnread_ = wentUnread_ || !read_;
        return;
    }
    const bool firstRead = !read_;
    load();
    if (firstRead && read_ && wentUnread_ && onCaughtUp_) onCaughtUp_(*this);
}

void Store::load() {
    const FileRead file = readWholeFile(file_, kMaxFileBytes);
    if (file.status == FileRead::Status::Refused) return refuse(file.why);
    ini_->data.Reset();
    if (file.status == FileRead::Status::Ok) {
        std::string text = file.text;
        prepareForParse(text);
        ini_->data.LoadData(text);
    }
    for (const Change& c : pending_)
        apply(c);
    dirty_ = !pending_.empty();
    read_ = true;
    // A player who made the file read-only keeps it as it is; the game still shows what it holds.
    if (file.status == FileRead::Status::Ok && !file.writable) refuse("is read-only");
}

void Store::refuse(const std::string& why) {
    if (held_) lock_.release();
    held_ = false;
    pending_.clear();
    notSaving_ = std::string(1, '"');
    notSaving_ += file_.filename().string();
    notSaving_ += "\" ";
    notSaving_ += why;
    std::fprintf(stderr,
                 "aircup: \"%s\" %s: the game plays on without saving and leaves the file as it "
                 "is\n",
                 file_.string().c_str(), why.c_str());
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

bool Store::apply(const Change& c) {
    auto set = [&](const std::string& key, double v) {
        ini_->data.SetValue(c.section.c_str(), key.c_str(), formatNumber(v).c_str());
    };
    auto isSet = [&](const std::string& key) {
        return !key.empty() && read(c.section, key, 0) != 0;
    };
    switch (c.kind) {
        case Change::Kind::Set:
            set(c.key, c.value);
            return true;
        case Change::Kind::Raise:
            set(c.key, read(c.section, c.key, 0) + c.value);
            return true;
        case Change::Kind::Mark:
            if (isSet(c.key) || isSet(c.alias)) return false;
            set(c.key, 1);
            if (!c.count.empty()) set(c.count, read(c.section, c.count, 0) + 1);
            return true;
    }
    return false;
}

void Store::remember(Change c) {
    dirty_ = true;
    // In memory only, nothing ever reaches the file.
    if (file_.empty() || !notSaving_.empty()) return;
    // A value or a raise joins the key's last change, unless a mark that reads the key comes
    // after that one: the file must see the two in the order they were made.
    for (auto it = pending_.rbegin(); c.kind != Change::Kind::Mark && it != pending_.rend(); ++it) {
        if (it->section != c.section) continue;
        if (it->kind == Change::Kind::Mark) {
            if (it->touches(c.key)) break;
            continue;
        }
        if (it->key != c.key) continue;
        // A new value replaces what came before; a raise adds to it, whatever it was.
        it->value = c.kind == Change::Kind::Raise ? it->value + c.value : c.value;
        if (c.kind == Change::Kind::Set) it->kind = Change::Kind::Set;
        return;
    }
    pending_.push_back(std::move(c));
}

void Store::write(std::string_view section, std::string_view key, double value) {
    Change c(Change::Kind::Set, section, key, value);
    apply(c);
    remember(std::move(c));
}

double Store::add(std::string_view section, std::string_view key, double amount) {
    const double total = read(section, key, 0) + amount;
    Change c(Change::Kind::Raise, section, key, amount);
    apply(c);
    remember(std::move(c));
    return total;
}

bool Store::mark(std::string_view section, std::string_view key, std::string_view alias,
                 std::string_view count) {
    Change c(Change::Kind::Mark, section, key, 0, alias, count);
    if (!apply(c)) return false;
    remember(std::move(c));
    return true;
}

bool Store::close() {
    if (depth_ == 0 || --depth_ > 0) return true;
    bool ok = true;
    if (held_) {
        if (dirty_) ok = save();
        lock_.release();
        held_ = false;
    }
    dirty_ = false;
    return ok;
}

bool Store::save() {
    std::string text;
    std::string why;
    if (ini_->data.Save(text) < 0) {
        why = "cannot encode \"" + file_.string() + "\"";
    } else {
        guardLeadingMark(text);
        if (!sweptLeftovers_) removeLeftoverTemporaries(file_);
        sweptLeftovers_ = true;
        if (replaceFile(file_, text, /*durable=*/true, &why)) {
            pending_.clear();
            writeError_.clear();
            if (onWritten_) onWritten_();
            return true;
        }
    }
    if (writeError_.empty())
        std::fprintf(stderr, "aircup: %s: the changes wait for the next save\n", why.c_str());
    writeError_ = why;
    return false;
}

bool Store::flush() {
    if (pending_.empty() || depth_ > 0) return true;
    held_ = lock_.acquire(kPatienceUnread);
    if (held_) {
        load();
        // load() may have found a file it must leave alone: then nothing waits any more.
        if (held_ && dirty_) save();
        if (held_) lock_.release();
        held_ = false;
    }
    if (pending_.empty()) return true;
    const std::string why =
        writeError_.empty() ? "another game kept the data folder locked" : writeError_;
    std::fprintf(stderr, "aircup: the last changes to \"%s\" are lost: %s\n",
                 file_.string().c_str(), why.c_str());
    pending_.clear();
    return false;
}

}  // namespace aircup
