#include "core/records/usage_log.h"

#include <atomic>

#include "core/config/program_state.h"
#include "core/config/write_failures.h"
#include "core/measure/counting_hold.h"
#include "core/measure/measure.h"
#include "core/records/local_seconds.h"
#include "core/records/records.h"
#include "core/records/usage_record.h"
#include "platform/files.h"

namespace pendolux {
namespace {

// Written on the main thread only; atomic so that tests may drive it from any thread.
std::atomic<std::int32_t> last_logged_distance{0};

// Every tally is taken with one atomic exchange: a press counted by the sampler
// either lands in this record or stays for the next one.
KeyTallies take_all_key_tallies() {
    KeyTallies tallies{};
    for (int code = 0; code < key_code_count; ++code) tallies[static_cast<std::size_t>(code)] = take_key_tally(code);
    return tallies;
}

}  // namespace

std::optional<platform::WriteFailure> append_record_to_file(const std::string& path,
                                                            const std::vector<std::uint8_t>& record) {
    platform::File file = platform::open_for_update(path);
    if (!file) {
        const platform::WriteFailure why = platform::last_write_failure();
        if (why == platform::WriteFailure::busy) return std::nullopt;
        return why;
    }
    // Each minute's record reaches the disk before the next one is taken.
    if (!platform::append_whole(file, record.data(), record.size()) || !platform::flush_to_disk(file))
        return platform::last_write_failure();
    return platform::WriteFailure::none;
}

bool usage_record_due(bool paused, std::int32_t distance_delta, const KeyTallies& tallies) {
    if (!paused || distance_delta != 0) return true;
    for (int code = 0; code < key_code_count; ++code)
        if (is_loggable_key(code) && tallies[static_cast<std::size_t>(code)] > 0) return true;
    return false;
}

void append_usage_record() {
    ConfigRecord& record = config();
    if (record.logging != 1) return;

    const std::int32_t time = local_seconds_now();
    const KeyTallies tallies = take_all_key_tallies();
    // One reading: movement after it belongs to the next record.
    const std::int32_t distance = record.distance.load();
    const std::int32_t previous = last_logged_distance.exchange(distance);
    const auto delta =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(distance) - static_cast<std::uint32_t>(previous));

    // The tallies and the distance are consumed whether or not the file can be written.
    if (!usage_record_due(counting_paused(), delta, tallies)) return;
    const auto result =
        append_record_to_file(data_file_path(usage_log_file_name), encode_usage_record(time, delta, tallies));
    if (result) note_write_result(SavedFile::usage_log, data_folder(), *result);
}

void set_distance_at_last_log(std::int32_t distance) { last_logged_distance.store(distance); }
std::int32_t distance_at_last_log() { return last_logged_distance.load(); }

}  // namespace pendolux
