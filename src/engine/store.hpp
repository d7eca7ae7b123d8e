#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace aircup {

// The persistent INI store. Every site opens it, reads and writes numbers, and closes it within
// one callback. A close that changed something replaces the file atomically (temporary file,
// flush, rename), so a crash or a full disk never leaves a half-written file behind.
class Store {
  public:
    // An empty path keeps everything in memory only (no usable data folder).
    explicit Store(std::filesystem::path file);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void open();
    bool isOpen() const { return open_; }
    // The stored number, or `fallback` when it is missing or not a number.
    double read(std::string_view section, std::string_view key, double fallback) const;
    void write(std::string_view section, std::string_view key, double value);
    // Writes the file when something changed. False when the write failed (the old file stays).
    bool close();

    const std::filesystem::path& path() const { return file_; }
    // Called after every successful write of the file (the browser build syncs its storage).
    void onWritten(std::function<void()> callback) { onWritten_ = std::move(callback); }

    // The shortest decimal text that reads back as exactly `value`.
    static std::string formatNumber(double value);
    // Parses a whole number text (blanks around it allowed); false when it is not one.
    static bool parseNumber(std::string_view text, double& out);

  private:
    bool writeFile(const std::string& text);
    void warnOnce(const std::string& message);

    struct Ini;
    std::filesystem::path file_;
    std::unique_ptr<Ini> ini_;
    bool open_ = false;
    bool dirty_ = false;
    bool warned_ = false;
    std::function<void()> onWritten_;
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
