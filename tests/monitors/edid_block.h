/*
 * Builds 128-byte EDID base blocks for the monitor tests. Each block gets the fixed header,
 * centimetre sizes at offsets 21 and 22, one timing descriptor carrying the millimetre size, and a
 * checksum. Positional initializers such as EdidBlock{16, 9, 16, 9} fill the first four fields in
 * declaration order.
 */
#pragma once
// EDID base blocks as monitors send them: a 1920 x 1080 preferred timing with
// the given image size, the given centimetre bytes, a valid checksum.
#include <cstdint>
#include <vector>

namespace pendolux::test {

struct EdidBlock {
    int width_cm = 53;
    int height_cm = 30;
    int timing_width_mm = 527;
    int timing_height_mm = 296;
    int name_descriptors_first = 0;  // monitor-name descriptors before the timing
    int header_bytes_garbled = 0;
    bool fix_checksum = true;

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> b(128, 0);
        const std::uint8_t header[8] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};
        for (int i = 0; i < 8; ++i) b[i] = header[i];
        // Overwrites header bytes from index 1 on. The tests expect two garbled bytes still to
        // parse and three to fail.
        for (int i = 0; i < header_bytes_garbled; ++i) b[1 + i] = 0x5a;
        b[18] = 1;
        b[19] = 4;
        b[21] = static_cast<std::uint8_t>(width_cm);
        b[22] = static_cast<std::uint8_t>(height_cm);
        for (int n = 0; n < name_descriptors_first; ++n) {
            const int d = 54 + 18 * n;
            b[d + 3] = 0xfc;
            b[d + 5] = 'P';
        }
        const int t = 54 + 18 * name_descriptors_first;
        b[t] = 0x02;
        b[t + 1] = 0x3a;
        b[t + 2] = 0x80;
        b[t + 4] = 0x70;
        b[t + 5] = 0x38;
        b[t + 7] = 0x40;
        b[t + 12] = static_cast<std::uint8_t>(timing_width_mm & 0xff);
        b[t + 13] = static_cast<std::uint8_t>(timing_height_mm & 0xff);
        // Upper nibble is width >> 8 and lower nibble is height >> 8. For 1210 mm (0x4BA) and 680
        // mm (0x2A8) this stores 0xBA, 0xA8 and 0x42.
        b[t + 14] = static_cast<std::uint8_t>(((timing_width_mm >> 8) << 4) | (timing_height_mm >> 8));
        unsigned sum = 0;
        for (int i = 0; i < 127; ++i) sum += b[i];
        // Brings the sum of all 128 bytes to a multiple of 256: a sum of 300 gives 212. With
        // fix_checksum false the byte is one higher.
        b[127] = static_cast<std::uint8_t>((256 - sum % 256 + (fix_checksum ? 0 : 1)) % 256);
        return b;
    }
};

}  // namespace pendolux::test
