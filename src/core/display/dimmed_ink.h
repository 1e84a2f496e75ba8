#pragma once
// Dimming drawn ink: each pixel is brought back towards what lay below it
// before the drawing, keeping the given share of the change.
#include <cstddef>
#include <cstdint>

namespace pendolux {

// Pixels 0x..RRGGBB; the top byte of `drawn` is kept as it is.
void dim_ink(std::uint32_t* drawn, const std::uint32_t* below, std::size_t count, int percent);

}  // namespace pendolux
