/*
 * Checks EDID parsing and the choice of a physical monitor size from table-driven cases.
 * parse_edid either rejects a block or reports both its timing size and its centimetre size,
 * judging neither. plausible_size then judges a size against the pixel count. choose_physical_size
 * combines the two with the system's size to pick one source.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/monitors/edid.h"
#include "core/monitors/physical_size.h"
#include "monitors/edid_block.h"

namespace pendolux {
namespace {

using test::EdidBlock;

std::string text_of(const std::optional<MillimetreSize>& size) {
    return size ? std::to_string(static_cast<int>(size->width)) + "x" + std::to_string(static_cast<int>(size->height))
                : "-";
}

TEST(EdidTest, ReadsBothSizesOrNothing) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        bool parsed;
        std::string timing, basic;
    };
    // Dropping the checksum byte leaves 127 bytes, which must fail as a whole.
    auto cut_short = EdidBlock{}.bytes();
    cut_short.pop_back();
    auto with_extension = EdidBlock{}.bytes();
    with_extension.resize(256, 0x77);  // a CEA extension block follows: ignored
    EdidBlock wide_mm;
    // Both sizes exceed 255 mm, so only the high nibbles in byte 14 of the descriptor can make
    // 1210 and 680 come back.
    wide_mm.timing_width_mm = 1210;  // > 255 mm: the high nibbles count
    wide_mm.timing_height_mm = 680;
    wide_mm.width_cm = 121;
    wide_mm.height_cm = 68;
    // The basic size is the centimetre bytes times ten: 53 x 30 becomes 530x300. The 16 x 9
    // placeholder still parses as 16x9 and 160x90, because rejecting placeholders is left to
    // plausible_size.
    const Case cases[] = {
        {"24-inch monitor", EdidBlock{}.bytes(), true, "527x296", "530x300"},
        {"55-inch television, sizes past 8 bits", wide_mm.bytes(), true, "1210x680", "1210x680"},
        {"256 bytes with an extension", with_extension, true, "527x296", "530x300"},
        {"name descriptor before the timing", EdidBlock{.name_descriptors_first = 2}.bytes(), true, "527x296",
         "530x300"},
        {"sizes 0: unknown (projector)", EdidBlock{0, 0, 0, 0}.bytes(), true, "-", "-"},
        {"one centimetre byte 0: an aspect ratio", EdidBlock{.width_cm = 79, .height_cm = 0}.bytes(), true, "527x296",
         "-"},
        {"aspect ratio as the size", EdidBlock{16, 9, 16, 9}.bytes(), true, "16x9", "160x90"},
        {"two header bytes garbled", EdidBlock{.header_bytes_garbled = 2}.bytes(), true, "527x296", "530x300"},
        {"three header bytes garbled", EdidBlock{.header_bytes_garbled = 3}.bytes(), false, "", ""},
        {"wrong checksum", EdidBlock{.fix_checksum = false}.bytes(), false, "", ""},
        {"cut short", cut_short, false, "", ""},
        {"nothing", {}, false, "", ""},
        {"all zeros", std::vector<std::uint8_t>(128, 0), false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sizes = parse_edid(c.bytes);
        // ASSERT returns from the whole test on a parse mismatch, so the cases after it go
        // unchecked and the size comparisons below never touch an empty result.
        ASSERT_EQ(sizes.has_value(), c.parsed);
        if (!sizes) continue;
        EXPECT_EQ(text_of(sizes->timing), c.timing);
        EXPECT_EQ(text_of(sizes->basic), c.basic);
    }
}

// Density at 1920 px over 527 mm is 1920 / (527 / 25.4), about 92.5 ppi. The bounds sit at 50 ppi,
// where 508.1 mm over 1000 px gives 49.99, and at 600 ppi, where 150 mm over 3840 px gives 650.
// The aspect ratio may differ by 4 % (527/285 against 16:9) but not by 7 % (376/282 against 5:4).
// 160x90 lies within those bounds and is still rejected.
TEST(PhysicalSizeTest, PlausibleOnlyWhenTheSizeFitsThePixels) {
    struct Case {
        std::string name;
        int width_px, height_px;
        MillimetreSize size;
        bool plausible;
    };
    const Case cases[] = {
        {"24-inch 1920x1080", 1920, 1080, {527, 296}, true},
        {"laptop 1366x768", 1366, 768, {344, 193}, true},
        {"5:4 at 1280x1024", 1280, 1024, {338, 270}, true},
        {"4K 27-inch", 3840, 2160, {597, 336}, true},
        {"zero", 1920, 1080, {0, 0}, false},
        {"one side zero", 1920, 1080, {527, 0}, false},
        {"placeholder 16x9", 1920, 1080, {16, 9}, false},
        {"placeholder 160x90 (305 ppi, else fine)", 1920, 1080, {160, 90}, false},
        {"placeholder 160x100", 1920, 1200, {160, 100}, false},
        {"centimetres as millimetres", 1920, 1080, {53, 30}, false},
        {"under 50 ppi (a wall projection)", 1920, 1080, {2000, 1125}, false},
        {"just under 50 ppi", 1000, 1000, {508.1, 508.1}, false},
        {"just over 50 ppi", 1000, 1000, {500, 500}, true},
        {"over 600 ppi", 3840, 2160, {150, 84.4}, false},
        {"aspect off by 4 %", 1920, 1080, {527, 285}, true},
        {"aspect off by 7 % (non-native mode)", 1280, 1024, {376, 282}, false},
        {"no pixels", 0, 0, {527, 296}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plausible_size(c.width_px, c.height_px, c.size), c.plausible);
    }
}

// The order is EDID timing, then EDID centimetres, then the system's size, each one judged
// plausible. A portrait mode (1080 x 1920) swaps the chosen size to 296x527.
TEST(PhysicalSizeTest, TakesTheFirstPlausibleSourceTurnedIfNeeded) {
    struct Case {
        std::string name;
        int width_px, height_px;
        std::vector<std::uint8_t> edid;
        MillimetreSize system;
        SizeSource source;
        std::string size;
    };
    const Case cases[] = {
        {"EDID timing before the system's (RandR and DRM 10 % apart)",
         1920,
         1080,
         EdidBlock{}.bytes(),
         {580, 326},
         SizeSource::edid_timing,
         "527x296"},
        {"timing a placeholder: the centimetres",
         1920,
         1080,
         EdidBlock{53, 30, 160, 90}.bytes(),
         {0, 0},
         SizeSource::edid_basic,
         "530x300"},
        {"EDID all placeholder: the system's",
         1920,
         1080,
         EdidBlock{16, 9, 16, 9}.bytes(),
         {527, 296},
         SizeSource::system,
         "527x296"},
        {"no EDID", 1280, 1024, {}, {338, 270}, SizeSource::system, "338x270"},
        {"damaged EDID: the system's",
         1920,
         1080,
         EdidBlock{.fix_checksum = false}.bytes(),
         {510, 287},
         SizeSource::system,
         "510x287"},
        {"turned to portrait", 1080, 1920, EdidBlock{}.bytes(), {527, 296}, SizeSource::edid_timing, "296x527"},
        {"nothing plausible", 1920, 1080, EdidBlock{16, 9, 16, 9}.bytes(), {160, 90}, SizeSource::none, "-"},
        {"nothing at all", 1920, 1080, {}, {0, 0}, SizeSource::none, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unparsable or empty EDID passes an empty optional, leaving only the system's size.
        const auto chosen = choose_physical_size(c.width_px, c.height_px, parse_edid(c.edid), c.system);
        // A missing choice is reported as SizeSource::none so one column covers all cases.
        EXPECT_EQ(chosen ? chosen->source : SizeSource::none, c.source);
        EXPECT_EQ(text_of(chosen ? std::optional(chosen->size) : std::nullopt), c.size);
    }
}

}  // namespace
}  // namespace pendolux
