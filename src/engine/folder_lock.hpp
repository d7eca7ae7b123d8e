#pragma once

#include <chrono>
#include <filesystem>

namespace aircup {

// The advisory lock that every game on one data folder takes before it reads, changes or
// replaces a file there, so two games never interleave a read-change-write. The lock file is
// never removed, so every game locks the same one; the kernel drops a lock when its holder
// dies, so a killed game never blocks the next. Holds nest within one game.
class FolderLock {
  public:
    // An empty path locks nothing (there is no data folder).
    explicit FolderLock(std::filesystem::path lockFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Waits at most `patience` for the lock. True when held, and also where the folder cannot
    // be locked at all (a file system without locks): the game is then taken as its lone user.
    bool acquire(std::chrono::milliseconds patience);
    // Ends one acquire() that returned true.
    void release();

  private:
    enum class Try { Held, Busy, Unsupported };
    Try tryOnce();

    std::filesystem::path file_;
    int fd_ = -1;
    int depth_ = 0;
    bool locked_ = false;  // depth_ > 0 and the kernel's lock is ours (not lone use)
};

// Holds a FolderLock for a scope, when it can be had in time.
class FolderHold {
  public:
    FolderHold(FolderLock& lock, std::chrono::milliseconds patience)
        : lock_(lock), held_(lock.acquire(patience)) {}
    ~FolderHold() {
        if (held_) lock_.release();
    }
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;
    explicit operator bool() const { return held_; }

  private:
    FolderLock& lock_;
    bool held_;
};

}  // namespace aircup
