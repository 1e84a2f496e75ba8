#include "core/app/record_place.h"

#include <cstdint>
#include <optional>

#include "platform/files.h"

namespace pendolux {
namespace {

// "DD.MM.YYYY um HH:MM:SS" as one number that sorts by time; -1 when the
// stamp reads otherwise.
std::int64_t stamp_order(const ConfigRecord& record) {
    const auto& stamp = record.reset_stamp;
    const auto digits = [&](std::size_t at, std::size_t count) -> std::int64_t {
        std::int64_t value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (stamp[i] < '0' || stamp[i] > '9') return -1;
            value = value * 10 + (stamp[i] - '0');
        }
        return value;
    };
    const std::int64_t parts[] = {digits(6, 4),  digits(3, 2),  digits(0, 2),
                                  digits(14, 2), digits(17, 2), digits(20, 2)};
    const std::int64_t scale[] = {10000000000, 100000000, 1000000, 10000, 100, 1};
    std::int64_t order = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        if (parts[i] < 0) return -1;
        order += parts[i] * scale[i];
    }
    return order;
}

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
    if (std::string user = platform::user_data_folder(); !user.empty() && user != executable_folder)
        folders.push_back(std::move(user));
    return folders;
}

bool newer_record(const ConfigRecord& a, const ConfigRecord& b) {
    const std::int64_t a_reset = stamp_order(a), b_reset = stamp_order(b);
    if (a_reset != b_reset) return a_reset > b_reset;
    return totals(a) > totals(b);
}

std::string newest_record_folder(const std::vector<std::string>& folders) {
    std::string newest;
    std::optional<ConfigRecord> newest_record;
    for (const std::string& folder : folders) {
        std::optional<ConfigRecord> record = record_in(folder);
        if (!record || (newest_record && !newer_record(*record, *newest_record))) continue;
        newest = folder;
        newest_record = record;
    }
    return newest;
}

}  // namespace pendolux
