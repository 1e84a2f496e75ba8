#pragma once
// What the meter's face shows and what changed since it was drawn: both front
// ends redraw only when this differs, and send only the pixel rows that did.
#include <cstdint>
#include <vector>

#include "core/config/config_record.h"

namespace pendolux {

struct ShownFace {
    std::int32_t distance = 0, clicks = 0, keystrokes = 0;
    ColorTriple text, result;
    const void* picture = nullptr;  // which picture, by identity
    bool paused = false;            // counting paused: values dimmed, the pause mark shown
    bool valid = false;             // false: nothing drawn yet
    bool operator==(const ShownFace&) const = default;
};

// The face as it is to be drawn now, the user's pause included. Each total is
// read once, and that reading serves for text and width alike.
ShownFace face_to_show(const ConfigRecord& record, const ColorTriple& text, const ColorTriple& result,
                       const void* picture);

struct RowRun {
    int first = 0;
    int count = 0;
    bool operator==(const RowRun&) const = default;
};

// The runs of rows in which `now` differs from `before` (both `height` rows
// of `row_pixels` pixels), top down; `before` is brought up to date.
std::vector<RowRun> changed_rows(const std::uint32_t* now, std::uint32_t* before, int row_pixels, int height);

}  // namespace pendolux
