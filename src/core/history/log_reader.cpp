#include "core/history/log_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pendolux::history {
namespace {

constexpr std::size_t max_record_size = largest_usage_record;
// Records that must parse in a row before reading resumes after garbage.
constexpr int resync_run = 3;
static_assert(LogReader::min_buffer_size >= 2 * resync_run * max_record_size);
constexpr std::size_t lookahead = resync_run * max_record_size;

}  // namespace

LogReader::LogReader(ByteSource source, std::size_t buffer_size)
    : source_(std::move(source)), buffer_(std::max(buffer_size, min_buffer_size)) {}

void LogReader::fill(std::size_t wanted) {
    if (source_done_ || end_ - begin_ >= wanted) return;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        buffer_offset_ += begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    while (end_ < buffer_.size()) {
        const std::size_t got = source_(buffer_.data() + end_, buffer_.size() - end_);
        if (got == 0) {
            source_done_ = true;
            break;
        }
        end_ += std::min(got, buffer_.size() - end_);
    }
}

LogReader::Parse LogReader::parse_at(std::size_t position, LogRecord& record) const {
    const std::size_t available = end_ - position;
    const std::uint8_t* bytes = buffer_.data() + position;
    if (available < 4) return Parse::incomplete;
    if (usage_record_time(bytes) < earliest_record_time) return Parse::invalid;
    switch (decode_usage_record(bytes, available, record)) {
    case RecordDecode::complete: record.offset = buffer_offset_ + position; return Parse::complete;
    case RecordDecode::incomplete: return Parse::incomplete;
    case RecordDecode::invalid: break;
    }
    return Parse::invalid;
}

// After garbage, a lone record that happens to parse proves little; a few in a
// row, each no more than a day before the one it follows, do; so does a
// shorter run up to the end of the file.
bool LogReader::run_starts_at(std::size_t position) {
    LogRecord record;
    std::int64_t previous_time = 0;
    for (int count = 0; count < resync_run; ++count) {
        if (count > 0 && position == end_) return true;
        const Parse result = parse_at(position, record);
        if (count > 0 && result == Parse::incomplete && source_done_) return true;  // the gadget is appending
        if (result != Parse::complete) return false;
        if (count > 0 && record.time < previous_time - largest_step_back) return false;
        previous_time = record.time;
        position += record.size;
    }
    return true;
}

void LogReader::skip(std::uint64_t from_offset, std::size_t to_position) {
    const std::uint64_t to_offset = buffer_offset_ + to_position;
    if (skipped_.size() < max_kept_ranges) skipped_.push_back({from_offset, to_offset - from_offset});
    ++skipped_count_;
    skipped_bytes_ += to_offset - from_offset;
    begin_ = to_position;
}

bool LogReader::next(LogRecord& record) {
    if (finished_) return false;
    fill(lookahead);
    if (begin_ == end_) {
        finished_ = true;
        return false;
    }
    switch (parse_at(begin_, record)) {
    case Parse::complete:
        // A time far from the last one is a gap, a clock set anew, or a
        // record that only seems to start here; the records after it tell.
        if (!previous_time_ ||
            (record.time >= *previous_time_ - largest_step_back &&
             record.time <= *previous_time_ + largest_step_back) ||
            run_starts_at(begin_)) {
            begin_ += record.size;
            previous_time_ = record.time;
            return true;
        }
        break;
    case Parse::incomplete:
        // Only the end of the file cuts a record short here: fill() asked for
        // more than a whole record.
        unfinished_ = ByteRange{buffer_offset_ + begin_, end_ - begin_};
        finished_ = true;
        return false;
    case Parse::invalid: break;
    }
    // Look for the next offset where records parse again.
    const std::uint64_t garbage_offset = buffer_offset_ + begin_;
    for (std::size_t ahead = 1;; ++ahead) {
        if (begin_ + ahead + lookahead > end_ && !source_done_) {
            if (ahead >= buffer_.size() / 2) {
                // A long stretch: let go of what lies behind the candidate.
                begin_ += ahead;
                ahead = 0;
            }
            fill(ahead + lookahead);
        }
        const std::size_t candidate = begin_ + ahead;
        if (candidate >= end_) {
            skip(garbage_offset, end_);
            finished_ = true;
            return false;
        }
        if (run_starts_at(candidate)) {
            skip(garbage_offset, candidate);
            parse_at(begin_, record);
            begin_ += record.size;
            previous_time_ = record.time;
            return true;
        }
    }
}

}  // namespace pendolux::history
