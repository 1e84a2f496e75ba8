#pragma once
// Reads log.dat back record by record from bytes the caller supplies, so a
// file of any size streams through a small buffer. The file has no header, no
// checksum and no separator; what does not parse as a record is passed over up
// to the next offset where records parse again, and reported by its offsets.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/history/log_record.h"

namespace pendolux::history {

// Fills buffer with up to capacity bytes and returns how many; 0 at the end.
using ByteSource = std::function<std::size_t(std::uint8_t* buffer, std::size_t capacity)>;

struct ByteRange {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    bool operator==(const ByteRange&) const = default;
};

// Times before this (2000-01-01 00:00:00 local) are no clock the gadget ran
// under; they mark zeroed or foreign bytes rather than a record.
inline constexpr std::int64_t earliest_record_time = 946684800;
// Consecutive records this close in time need no further proof; a run of
// records that resynchronises may go back in time by this much (daylight
// saving, clock corrections) and still count as one run.
inline constexpr std::int64_t largest_step_back = 86400;

class LogReader {
public:
    // The buffer holds at least three records of the largest size; bigger
    // buffers mean fewer calls of the source.
    static constexpr std::size_t default_buffer_size = 256 * 1024;
    static constexpr std::size_t min_buffer_size = 2 * 3 * largest_usage_record;
    explicit LogReader(ByteSource source, std::size_t buffer_size = default_buffer_size);

    // The next whole record in file order; false once the file is used up.
    bool next(LogRecord& record);

    // Stretches passed over as unreadable, in file order (the first
    // max_kept_ranges of them; the counts cover all).
    static constexpr std::size_t max_kept_ranges = 100;
    const std::vector<ByteRange>& skipped() const { return skipped_; }
    std::uint64_t skipped_count() const { return skipped_count_; }
    std::uint64_t skipped_bytes() const { return skipped_bytes_; }
    // A last record cut short: the gadget may be writing it at this moment.
    const std::optional<ByteRange>& unfinished() const { return unfinished_; }

private:
    enum class Parse { complete, incomplete, invalid };
    Parse parse_at(std::size_t position, LogRecord& record) const;
    bool run_starts_at(std::size_t position);
    void fill(std::size_t wanted);
    void skip(std::uint64_t from_offset, std::size_t to_position);

    ByteSource source_;
    std::vector<std::uint8_t> buffer_;
    std::size_t begin_ = 0;            // cursor in buffer_
    std::size_t end_ = 0;              // valid bytes in buffer_
    std::uint64_t buffer_offset_ = 0;  // file offset of buffer_[0]
    bool source_done_ = false;
    bool finished_ = false;
    std::optional<std::int64_t> previous_time_;  // of the last record returned
    std::vector<ByteRange> skipped_;
    std::uint64_t skipped_count_ = 0;
    std::uint64_t skipped_bytes_ = 0;
    std::optional<ByteRange> unfinished_;
};

}  // namespace pendolux::history
