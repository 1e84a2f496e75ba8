/*
 * Opens the log for the reader only once it exists and is a regular file, otherwise keeping a
 * German error; source() then hands out a byte source that reads up to the capacity asked for.
 */
#include "stats/log_file_source.h"

#include <filesystem>
#include <system_error>

namespace pendolux::stats {

LogFile::LogFile(const std::string& path) {
    std::error_code failure;
    const auto status = std::filesystem::status(path, failure);
    if (failure || !std::filesystem::exists(status)) {
        error_ = path + " gibt es nicht";
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error_ = path + " ist keine gewöhnliche Datei";
        return;
    }
    stream_ = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*stream_) error_ = path + " kann nicht gelesen werden";
}

history::ByteSource LogFile::source() {
    // The lambda holds a raw pointer to the stream, so the LogFile must outlive the reader; a
    // missing, failed or finished stream gives 0, which ends the reading.
    return [stream = stream_.get()](std::uint8_t* buffer, std::size_t capacity) -> std::size_t {
        if (stream == nullptr || !*stream) return 0;
        stream->read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(capacity));
        return static_cast<std::size_t>(stream->gcount());
    };
}

}  // namespace pendolux::stats
