#pragma once
// Little-endian integers in byte buffers, as every file of the program stores them.
#include <cstdint>

namespace pendolux {

// The low `count` bytes of value, lowest first.
inline void put_little_endian(std::uint8_t* out, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// `count` bytes, lowest first, as an unsigned value.
inline std::uint64_t get_little_endian(const std::uint8_t* in, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | in[i];
    return value;
}

}  // namespace pendolux
