#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace aircup {

// A file the game reads whole: its settings, its snapshot.
struct FileRead {
    enum class Status {
        Ok,
        Missing,  // nothing by that name: a first run
        Refused,  // there, but not one the game can read whole: `why` says so after its name
    };
    Status status = Status::Missing;
    std::string text;
    std::string why;
    bool writable = false;  // Ok only: its own permissions let the game replace it
};

// Reads a regular file of at most `maxBytes`. Anything else is refused without waiting or
// reading on: a FIFO, a device, a folder, a larger file, one that fails in the middle.
FileRead readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces a file so that it holds either its old text or the whole new one, whatever happens:
// the text goes to a temporary file of a name no one else can have planted (created exclusively,
// never through a link) in the folder of the real file, and is renamed over it once complete.
// A path that is a symbolic link stays one: the file it leads to is replaced, in its own folder.
class FileReplacement {
  public:
    // `durable`: on disk before the rename (fsync), for what a player keeps.
    FileReplacement(const std::filesystem::path& path, bool durable);
    ~FileReplacement();  // an uncommitted replacement leaves the old file as it was
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False once anything failed; the reason is kept for commit().
    bool write(std::string_view bytes);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Puts the new text in place. False with the reason when it could not; nothing is left
    // behind then but the old file.
    bool commit(std::string* why);

  private:
    void fail(const std::string& why);
    void discard();

    std::filesystem::path target_;  // the real file, links followed
    std::filesystem::path temp_;
    int fd_ = -1;
    bool durable_;
    std::string error_;
};

// Removes the temporary files that replacements of `path` cut short (a killed game) left in
// the real file's folder. Only for files that are replaced under a lock, held now: any such
// file is then a leftover, never another game's write in progress.
void removeLeftoverTemporaries(const std::filesystem::path& path);

// One FileReplacement of a whole text.
bool replaceFile(const std::filesystem::path& path, std::string_view text, bool durable,
                 std::string* why);

}  // namespace aircup
