// Dimmed values: each drawn pixel keeps the given share of its change from
// what lay below, per colour channel, in either direction.
#include "core/display/dimmed_ink.h"

#include <gtest/gtest.h>

#include <vector>

namespace pendolux {
namespace {

TEST(DimmedInk, KeepsTheShareOfTheChangeInEachChannel) {
    struct Case {
        const char* name;
        std::uint32_t below, drawn;
        int percent;
        std::uint32_t dimmed;
    };
    const Case cases[] = {
        {"untouched pixel", 0x00123456u, 0x00123456u, 40, 0x00123456u},
        {"blue ink on black", 0x00000000u, 0x00008CC8u, 40, 0x00003850u},
        {"dark ink on a light picture", 0x00FFFFFFu, 0x00000000u, 40, 0x00999999u},
        {"mixed directions", 0x00804020u, 0x002060A0u, 50, 0x00505060u},
        {"rounded to the nearest level", 0x00000000u, 0x00010203u, 50, 0x00010102u},
        {"full strength", 0x00102030u, 0x00A0B0C0u, 100, 0x00A0B0C0u},
        {"nothing left", 0x00102030u, 0x00A0B0C0u, 0, 0x00102030u},
        {"the top byte of the drawing stays", 0x00000000u, 0xFF0000FFu, 40, 0xFF000066u},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> drawn{c.drawn};
        const std::vector<std::uint32_t> below{c.below};
        dim_ink(drawn.data(), below.data(), drawn.size(), c.percent);
        EXPECT_EQ(drawn[0], c.dimmed) << c.name << std::hex << " got " << drawn[0];
    }
}

}  // namespace
}  // namespace pendolux
