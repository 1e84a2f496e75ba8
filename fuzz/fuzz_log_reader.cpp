// Any bytes as log.dat, fed in chunks of any size: every byte ends up in
// exactly one record, skipped stretch or unfinished tail, the records say
// what their bytes say, and the chunking changes nothing. The statistics
// are made from the same bytes, to run their arithmetic on anything.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/history/export_writer.h"
#include "core/history/log_reader.h"
#include "core/history/report_page.h"
#include "core/history/summary_text.h"
#include "core/history/usage_history.h"

namespace {

using namespace pendolux::history;

void check(bool condition) {
    if (!condition) std::abort();
}

ByteSource source_of(const std::uint8_t* data, std::size_t size, std::size_t chunk) {
    return [data, size, chunk, at = std::size_t{0}](std::uint8_t* buffer, std::size_t capacity) mutable {
        const std::size_t n = std::min({chunk, capacity, size - at});
        std::copy_n(data + at, n, buffer);
        at += n;
        return n;
    };
}

struct Result {
    std::vector<LogRecord> records;
    std::vector<ByteRange> skipped;
    std::optional<ByteRange> unfinished;
    std::uint64_t skipped_count = 0;
};

// Small buffers, so that short inputs already make the reader slide its window.
Result read(const std::uint8_t* data, std::size_t size, std::size_t chunk, std::size_t buffer) {
    LogReader reader(source_of(data, size, chunk), buffer);
    Result result;
    LogRecord record;
    while (reader.next(record)) result.records.push_back(record);
    check(!reader.next(record));
    result.skipped = reader.skipped();
    result.unfinished = reader.unfinished();
    result.skipped_count = reader.skipped_count();
    return result;
}

std::uint16_t get16(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = std::size_t{data[0]} + 1;
    ++data;
    --size;

    const Result whole = read(data, size, size + 1, 0);
    const Result chunked = read(data, size, chunk, LogReader::min_buffer_size + chunk * 5);
    check(whole.records.size() == chunked.records.size());
    check(whole.skipped == chunked.skipped && whole.unfinished == chunked.unfinished);

    // Walk the file: records and skipped stretches in order, then the tail
    // (all of it while the reader kept every skipped stretch).
    const bool all_kept = whole.skipped_count <= LogReader::max_kept_ranges;
    std::uint64_t at = 0;
    std::size_t next_skip = 0;
    for (std::size_t i = 0; i < whole.records.size(); ++i) {
        const LogRecord& record = whole.records[i];
        check(record.offset == chunked.records[i].offset && record.time == chunked.records[i].time);
        if (next_skip < whole.skipped.size() && whole.skipped[next_skip].offset == at) {
            check(whole.skipped[next_skip].size > 0);
            at += whole.skipped[next_skip++].size;
        }
        check(record.offset == at || !all_kept);
        at = record.offset;
        check(record.size == 8 + 4 * static_cast<std::uint32_t>(record.pair_count));
        check(record.offset + record.size <= size);
        const std::uint8_t* bytes = data + record.offset;
        check(record.time == static_cast<std::int64_t>(get16(bytes) | (std::uint32_t{get16(bytes + 2)} << 16)));
        check(record.time >= earliest_record_time);
        check(record.distance_delta == static_cast<std::int16_t>(get16(bytes + 4)));
        for (int p = 0; p < record.pair_count; ++p) {
            check(record.pairs[static_cast<std::size_t>(p)].code == get16(bytes + 6 + 4 * p));
            check(record.pairs[static_cast<std::size_t>(p)].count == get16(bytes + 8 + 4 * p));
        }
        check(get16(bytes + record.size - 2) == 0);
        at += record.size;
    }
    if (next_skip < whole.skipped.size() && whole.skipped[next_skip].offset == at)
        at += whole.skipped[next_skip++].size;
    if (whole.unfinished && all_kept) {
        check(whole.unfinished->offset == at && whole.unfinished->size > 0);
        at += whole.unfinished->size;
    }
    if (all_kept) check(next_skip == whole.skipped.size() && at == size);

    std::ostringstream out;
    LogReader for_history(source_of(data, size, chunk), 0);
    const UsageHistory history = collect_history(for_history, {}, Period::week);
    write_summary(out, "log.dat", history);
    write_report(out, {"{{STYLE}}{{LICENCES}}{{LIBRARIES}}{{DATA}}{{SCRIPT}}", "", "", "", ""}, "log.dat", history);
    LogReader for_export(source_of(data, size, chunk), 0);
    check(write_export(out, for_export, ExportFormat::json, Period::record, {}) == whole.records.size());
    return 0;
}
