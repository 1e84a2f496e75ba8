/*
 * Picks the folder that holds the user's current config.dat by loading the record in each
 * candidate folder and comparing them. record_folders lists the candidates, record_in reads one
 * folder's record, and newest_record_folder keeps the folder whose record carries on from every
 * other record found.
 */
#include "core/app/record_place.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/files.h"

namespace pendolux {
namespace {

// Each counter is taken as an unsigned 32-bit value and summed in 64 bits, so three counters near
// their top cannot overflow the sum.
std::int64_t totals(const ConfigRecord& record) {
    return std::int64_t{static_cast<std::uint32_t>(record.distance.load())} +
           static_cast<std::uint32_t>(record.clicks.load()) + static_cast<std::uint32_t>(record.keystrokes.load());
}

std::optional<ConfigRecord> record_in(const std::string& folder) {
    platform::File file = platform::open_for_reading(folder + "config.dat");
    if (!file) return std::nullopt;
    ConfigImage image{};
    const std::size_t filled = platform::read_from(file, image.data(), image.size());
    if (filled == 0) return std::nullopt;  // a first start cut short
    ConfigRecord record;
    unpack_config(image.data(), filled, record);
    return record;
}

}  // namespace

std::vector<std::string> record_folders(const std::string& executable_folder) {
    std::vector<std::string> folders;
    if (!executable_folder.empty()) folders.push_back(executable_folder);
    // The user folder is skipped when it is empty or the same string as the executable folder, so
    // no folder is read twice.
    if (std::string user = platform::user_data_folder(); !user.empty() && user != executable_folder)
        folders.push_back(std::move(user));
    return folders;
}

bool holds_record(const std::string& folder) { return record_in(folder).has_value(); }

bool carries_on(const ConfigRecord& a, const ConfigRecord& b) {
    return a.reset_stamp == b.reset_stamp && totals(a) > totals(b);
}

std::string newest_record_folder(const std::vector<std::string>& folders) {
    std::vector<std::pair<std::string, ConfigRecord>> found;
    for (const std::string& folder : folders)
        if (std::optional<ConfigRecord> record = record_in(folder)) found.emplace_back(folder, *record);
    // A single record wins at once, having none to beat. With equal stamps, totals 10 and 20 pick
    // the folder of 20, while equal totals pick none.
    for (const auto& [folder, record] : found) {
        bool newest = true;
        for (const auto& [other_folder, other] : found)
            if (other_folder != folder && !carries_on(record, other)) newest = false;
        if (newest) return folder;
    }
    return {};
}

}  // namespace pendolux
