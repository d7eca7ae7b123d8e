#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/folder_lock.hpp"

namespace aircup {

// The persistent INI store. Every site opens it, reads and writes numbers, and closes it within
// one callback. Each access holds the data folder's lock from the read to the rename, so games
// sharing a folder never lose each other's updates, and a close that changed something replaces
// the file atomically, so a crash or a full disk never leaves a half-written file behind.
//
// What cannot be saved at once is kept, not dropped: while another game holds the lock, or a
// write fails, the changes wait and are laid over the file as it is then at the next access.
// A file the game cannot read whole (or may not write) is never written over: the game plays on
// in memory and says so once.
class Store {
  public:
    // An empty path keeps everything in memory only (no usable data folder).
    explicit Store(std::filesystem::path file);
    // Makes a last, more patient try at changes still waiting; says so when they are lost.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void open();
    bool isOpen() const { return depth_ > 0; }
    // The stored number, or `fallback` when it is missing or not a number.
    double read(std::string_view section, std::string_view key, double fallback) const;
    void write(std::string_view section, std::string_view key, double value);
    // Raises a stored number (missing counts as 0) and returns the new total. A raise that has
    // to wait for the lock is added to whatever the file holds by then, so no count is lost.
    double add(std::string_view section, std::string_view key, double amount);
    // Sets the flag `key` to 1 and says whether that is new: neither it nor `alias` (an older
    // key of the same flag, when not empty) was set. A new flag raises `count` in the section
    // by one. A mark that waits is laid over the file as it is by then: a flag another game set
    // meanwhile stays as it is and raises nothing, so one unlock is never counted twice.
    bool mark(std::string_view section, std::string_view key, std::string_view alias = {},
              std::string_view count = {});
    // Writes the file when something changed. False when the write failed (reported once; the
    // old file stays and the changes wait for the next access).
    bool close();

    // Writes what still waits, giving another game's access time to end. False when it could
    // not (reported).
    bool flush();
    // Changes made but not in the file yet.
    bool pending() const { return !pending_.empty(); }
    // Whether what the store holds is the file's (or there is no file to read): false while no
    // access has had the lock yet, when the store holds only defaults and this game's changes.
    bool known() const { return read_ || file_.empty() || !notSaving_.empty(); }
    // Called in the access that first reads the file after earlier ones had to go without it,
    // once the file's values and this game's changes are laid together, so that copies made
    // from the defaults can catch up.
    void onCaughtUp(std::function<void(const Store&)> callback) {
        onCaughtUp_ = std::move(callback);
    }
    // Why nothing is saved this run (the file could not be read whole, or is read-only); empty
    // while the store saves.
    const std::string& notSaving() const { return notSaving_; }

    const std::filesystem::path& path() const { return file_; }
    // The data folder's lock, for other files the game replaces there (the snapshot).
    FolderLock& folderLock() { return lock_; }
    // Called after every successful write of the file (the browser build syncs its storage).
    void onWritten(std::function<void()> callback) { onWritten_ = std::move(callback); }

    // The shortest decimal text that reads back as exactly `value`.
    static std::string formatNumber(double value);
    // Parses a whole number text (blanks around it allowed); false when it is not one.
    static bool parseNumber(std::string_view text, double& out);

  private:
    struct Change {
        enum class Kind { Set, Raise, Mark };
        Change(Kind kind, std::string_view section, std::string_view key, double value = 0,
               std::string_view alias = {}, std::string_view count = {})
            : kind(kind), section(section), key(key), value(value), alias(alias), count(count) {}
        Kind kind;
        std::string section, key;
        double value = 0;   // the new value, or the raise
        std::string alias;  // a mark's older key
        std::string count;  // what a new mark raises
        bool touches(std::string_view k) const { return k == key || k == alias || k == count; }
    };
    void load();
    bool save();
    // Lays a change over what the store holds; false for a mark whose flag is already set.
    bool apply(const Change& c);
    void remember(Change c);
    void refuse(const std::string& why);

    struct Ini;
    std::filesystem::path file_;
    std::unique_ptr<Ini> ini_;
    FolderLock lock_;
    int depth_ = 0;
    bool held_ = false;        // this access holds the lock and has read the file
    bool read_ = false;        // the file was read at least once
    bool missedLock_ = false;  // the last access could not have it
    bool wentUnread_ = false;  // an access had to go without the file before it was ever read
    bool dirty_ = false;
    bool sweptLeftovers_ = false;  // of writes a killed game cut short, once a run
    std::vector<Change> pending_;  // in the order made, a key's values and raises joined
    std::string notSaving_;
    std::string writeError_;  // the failure already reported, until a write succeeds
    std::function<void()> onWritten_;
    std::function<void(const Store&)> onCaughtUp_;
};

// Opens the store for the lifetime of a scope.
class StoreAccess {
  public:
    explicit StoreAccess(Store& store) : store_(store) { store_.open(); }
    ~StoreAccess() { store_.close(); }
    StoreAccess(const StoreAccess&) = delete;
    StoreAccess& operator=(const StoreAccess&) = delete;
    Store* operator->() { return &store_; }
    Store& operator*() { return store_; }

  private:
    Store& store_;
};

}  // namespace aircup
