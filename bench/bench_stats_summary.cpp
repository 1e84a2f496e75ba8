// pendolux-stats over a year of per-minute records (525 600 records, about
// 30 MB): the reader alone, the summary from memory, and the summary from a
// file read through std::ifstream as the program reads it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "core/history/log_reader.h"
#include "core/history/summary_text.h"
#include "core/history/tracked_keys.h"
#include "core/history/usage_history.h"
#include "core/records/usage_record.h"
#include "support/temp_folder.h"

namespace {

using namespace pendolux;
using namespace pendolux::history;

// The reader benchmark compares its record count with this, so the generated log must hold exactly
// one record per minute.
constexpr int minutes_per_year = 525600;

// A working year: each minute presses about a dozen keys a few times each.
const std::vector<std::uint8_t>& year_log() {
    // Built on the first call and shared by all three benchmarks as a static, so generating the
    // log never falls inside a timed loop.
    static const std::vector<std::uint8_t> bytes = [] {
        std::mt19937 random(2026);
        std::vector<std::uint8_t> all;
        // About 30 MB of records fit in the 32 MiB reserved, so the inserts below never
        // reallocate.
        all.reserve(32u << 20);
        const std::int32_t start = 1767225600;  // 2026-01-01 00:00 local
        for (int minute = 0; minute < minutes_per_year; ++minute) {
            KeyTallies tallies{};
            // Draws 0 to 24 keys per minute. Codes may repeat, so a minute can hold fewer distinct
            // codes than draws, and a draw of 0 leaves the tallies empty.
            const int keys = static_cast<int>(random() % 25);
            for (int k = 0; k < keys; ++k) {
                // Each draw adds 1 to 9 presses to the chosen tracked code.
                tallies[tracked_codes[random() % tracked_codes.size()]] += static_cast<std::int32_t>(1 + random() % 9);
            }
            // The distance delta is 0 to 2999. Records are appended back to back, forming one
            // contiguous log.
            const auto record =
                encode_usage_record(start + 60 * minute, static_cast<std::int32_t>(random() % 3000), tallies);
            all.insert(all.end(), record.begin(), record.end());
        }
        return all;
    }();
    return bytes;
}

ByteSource memory_source(const std::vector<std::uint8_t>& bytes) {
    // at is captured by value and mutable, so each source made here starts at offset 0. bytes is
    // captured by reference, which holds because year_log's vector is static.
    return [&bytes, at = std::size_t{0}](std::uint8_t* buffer, std::size_t capacity) mutable {
        // Copies min(capacity, remaining) bytes and returns 0 once at reaches the end.
        const std::size_t n = std::min(capacity, bytes.size() - at);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), n, buffer);
        at += n;
        return n;
    };
}

void BM_read_year(benchmark::State& state) {
    const auto& bytes = year_log();
    for (auto _ : state) {
        LogReader reader(memory_source(bytes));
        LogRecord record;
        std::uint64_t records = 0;
        while (reader.next(record)) ++records;
        // A count other than 525600 marks the run as failed instead of reporting a misleading
        // time.
        if (records != minutes_per_year) state.SkipWithError("records lost");
    }
    // Total bytes over all iterations, so the report shows throughput in bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_read_year)->Unit(benchmark::kMillisecond);

void BM_summary_year_from_memory(benchmark::State& state) {
    const auto& bytes = year_log();
    for (auto _ : state) {
        LogReader reader(memory_source(bytes));
        std::ostringstream out;
        // The same history collection and summary path as the file benchmark, with an empty second
        // argument and daily periods.
        write_summary(out, "log.dat", collect_history(reader, {}, Period::day));
        benchmark::DoNotOptimize(out.str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_summary_year_from_memory)->Unit(benchmark::kMillisecond);

void BM_summary_year_from_file(benchmark::State& state) {
    const auto& bytes = year_log();
    test::TempFolder folder;
    const std::string path = folder.file("log.dat");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the timed loop reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (auto _ : state) {
        // Reopened on every iteration, so each pass reads from offset 0 and includes the cost of
        // opening.
        std::ifstream file(path, std::ios::binary);
        LogReader reader([&file](std::uint8_t* buffer, std::size_t capacity) -> std::size_t {
            file.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(capacity));
            // gcount gives the bytes actually read: short on the last chunk and 0 once the end of
            // file is reached.
            return static_cast<std::size_t>(file.gcount());
        });
        std::ostringstream out;
        write_summary(out, path, collect_history(reader, {}, Period::day));
        benchmark::DoNotOptimize(out.str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_summary_year_from_file)->Unit(benchmark::kMillisecond);

}  // namespace
