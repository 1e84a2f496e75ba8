#pragma once
// Files and folders, as the core uses them. Every file is binary. Paths are
// narrow strings in the platform's own encoding: UTF-8 on Linux, the ANSI code
// page (1252) on Windows. Only regular files are ever opened: a FIFO, device
// or folder in place of a file fails the open at once instead of blocking.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pendolux::platform {

// An open file; closed when it goes out of scope. The handle is the
// platform's own (a descriptor, or a HANDLE on Windows).
class File {
public:
    File() = default;
    explicit File(std::intptr_t handle) : handle_(handle) {}
    ~File() { close(); }
    File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = no_handle; }
    File& operator=(File&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = other.handle_;
            other.handle_ = no_handle;
        }
        return *this;
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    explicit operator bool() const { return handle_ != no_handle; }
    std::intptr_t handle() const { return handle_; }
    void close();

    static constexpr std::intptr_t no_handle = -1;

private:
    std::intptr_t handle_ = no_handle;
};

// Why a file could not be written. busy: another opener holds it (see
// open_for_update), which is no fault of the disk.
enum class WriteFailure { none, read_only, disk_full, no_permission, busy, other };

// Why the last open, write or flush of this thread that failed did so.
WriteFailure last_write_failure();

// An existing regular file, for reading from its start.
File open_for_reading(const std::string& path);

// Reading and writing, created empty when missing, never truncated; a
// symbolic link in its place is not followed. While it
// is open other openers may only read the file: a second open_for_update of
// the same file fails (the share-read-only mode of Windows).
File open_for_update(const std::string& path);

// Created, or emptied, for writing from its start. A symbolic link in its
// place is not followed: the open fails.
File create_for_writing(const std::string& path);

// Puts the file from in place of to in one step (replacing it, or a link
// there, itself): a reader sees the old file or the new one, never a mix.
bool replace_file(const std::string& from, const std::string& to);

// Removes a file that was not finished (a copy that never got in place).
// Errors are ignored, and last_write_failure() still tells the first failure.
void discard_file(const std::string& path);

// Makes the folder's entries (a file created or replaced in it) reach the
// disk; true where the system has no such step.
bool flush_folder(const std::string& folder);

// Reads up to size bytes from the current position, going on after short
// reads; the count read (less at the end of the file or on an error).
std::size_t read_from(File& file, void* data, std::size_t size);

// Writes all bytes at the current position; false when not all were written.
bool write_to(File& file, const void* data, std::size_t size);

// Writes all bytes at the given offset; false when not all were written.
bool write_at(File& file, std::int64_t offset, const void* data, std::size_t size);

// Appends the bytes at the end of the file. A write cut short (a full disk)
// is cut off again, so the file only ever grows by whole appends.
bool append_whole(File& file, const void* data, std::size_t size);

// Makes what was written reach the disk before returning (fdatasync,
// FlushFileBuffers): a power cut after it cannot lose or tear it.
bool flush_to_disk(File& file);

// The size in bytes of an open file.
std::optional<std::int64_t> file_size(File& file);

// Whether two paths name the same existing file.
bool same_file(const std::string& a, const std::string& b);

// The names of a folder's entries that end in the suffix in any case of its
// letters (the pattern "*" + suffix), in the order the file system returns them. No result when
// the folder cannot be listed; an empty one when nothing matches.
std::optional<std::vector<std::string>> list_folder(const std::string& folder, std::string_view suffix);

// Creates one folder (not its parents); false when it could not.
bool create_folder(const std::string& path);

// Whether anything exists under the path.
bool path_exists(const std::string& path);

// Where the program keeps its files when its own folder cannot be written:
// the per-user data folder ($XDG_DATA_HOME/pendolux/, by default
// ~/.local/share/pendolux/; %LOCALAPPDATA%\Pendolux\ on Windows), with a
// trailing separator; empty when it is unknown.
std::string user_data_folder();
// Creates the folder and any missing parent, private to the user. True when
// it exists afterwards.
bool make_folders(const std::string& folder);
// True when a file can be created and written in the folder now: it exists,
// may be written, and its disk is neither read-only nor full. Leaves nothing behind.
bool folder_writable(const std::string& folder);

// '/' on Linux, '\' on Windows.
char path_separator();

}  // namespace pendolux::platform
