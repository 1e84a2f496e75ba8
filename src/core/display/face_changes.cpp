/*
 * face_to_show takes one snapshot of everything the face depends on into a value that can be
 * compared with ==. changed_rows compares a new frame with the kept copy one row at a time, copies
 * each differing row into the copy, and merges neighbouring changed rows into runs.
 */
#include "core/display/face_changes.h"

#include <cstring>

#include "core/measure/counting_hold.h"

namespace pendolux {

ShownFace face_to_show(const ConfigRecord& record, const ColorTriple& text, const ColorTriple& result,
                       const void* picture) {
    return {.distance = record.distance.load(),
            .clicks = record.clicks.load(),
            .keystrokes = record.keystrokes.load(),
            .text = text,
            .result = result,
            .picture = picture,
            .paused = counting_paused(),
            .valid = true};
}

std::vector<RowRun> changed_rows(const std::uint32_t* now, std::uint32_t* before, int row_pixels, int height) {
    std::vector<RowRun> runs;
    const auto row_bytes = static_cast<std::size_t>(row_pixels) * sizeof(std::uint32_t);
    for (int y = 0; y < height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(row_pixels);
        if (std::memcmp(now + at, before + at, row_bytes) == 0) continue;
        std::memcpy(before + at, now + at, row_bytes);
        // A row directly after the last run extends it. For example, changed rows 2, 3, 4 and 7
        // give {2,3} and {7,1}.
        if (!runs.empty() && runs.back().first + runs.back().count == y)
            ++runs.back().count;
        else
            runs.push_back({y, 1});
    }
    return runs;
}

}  // namespace pendolux
