#include "core/skins/skin_file.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "core/little_endian.h"
#include "core/measure/rounding.h"
#include "platform/files.h"

namespace pendolux {
namespace {

using platform::File;

constexpr std::size_t io_buffer_size = 4096;

// Reads up to size bytes; whatever the file does not hold reads as 0. A
// missing file reads as zeros throughout.
void read_or_zero(File* file, std::uint8_t* out, std::size_t size) {
    const std::size_t got = file != nullptr ? platform::read_from(*file, out, size) : 0;
    std::fill(out + got, out + size, std::uint8_t{0});
}

// Copies count bytes from one file to the other; reads past the end of the
// source yield 0. A missing target swallows the bytes. False when the target
// could not take them all.
bool copy_bytes(File& from, File* to, std::int64_t count) {
    std::uint8_t buffer[io_buffer_size];
    while (count > 0) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::int64_t>(count, io_buffer_size));
        read_or_zero(&from, buffer, chunk);
        if (to != nullptr && !platform::write_to(*to, buffer, chunk)) return false;
        count -= static_cast<std::int64_t>(chunk);
    }
    return true;
}

void put_word(std::uint8_t* out, std::int16_t value) { put_little_endian(out, static_cast<std::uint16_t>(value), 2); }

std::int16_t get_word(const std::uint8_t* in) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(get_little_endian(in, 2)));
}

std::optional<SkinHeader> read_header_from(File& file) {
    std::array<std::uint8_t, skin_header_size> bytes{};
    read_or_zero(&file, bytes.data(), bytes.size());
    return decode_skin_header(bytes);
}

}  // namespace

std::int32_t skin_picture_size_from_double(double size) {
    return round_to_int32_or(size, std::numeric_limits<std::int32_t>::min());
}

SkinHeader decode_skin_header(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, skin_header_size> full{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), full.size()), full.begin());
    const std::uint64_t size_bits = get_little_endian(full.data(), 8);
    SkinHeader header;
    header.picture_size = skin_picture_size_from_double(std::bit_cast<double>(size_bits));
    header.text_color = {get_word(&full[8]), get_word(&full[10]), get_word(&full[12])};
    header.result_color = {get_word(&full[14]), get_word(&full[16]), get_word(&full[18])};
    return header;
}

std::array<std::uint8_t, skin_header_size> encode_skin_header(double picture_size, ColorTriple text,
                                                              ColorTriple result) {
    std::array<std::uint8_t, skin_header_size> bytes{};
    const auto size_bits = std::bit_cast<std::uint64_t>(picture_size);
    put_little_endian(bytes.data(), size_bits, 8);
    put_word(&bytes[8], text.red);
    put_word(&bytes[10], text.green);
    put_word(&bytes[12], text.blue);
    put_word(&bytes[14], result.red);
    put_word(&bytes[16], result.green);
    put_word(&bytes[18], result.blue);
    return bytes;
}

std::int64_t scratch_bytes_for(std::int32_t picture_size) {
    if (picture_size < 0) return 0;
    return std::min<std::int64_t>(std::int64_t{picture_size} + 1, max_scratch_file_size);
}

bool write_skin_file(const std::string& skin_path, const std::string& picture_path, ColorTriple text,
                     ColorTriple result) {
    File picture = platform::open_for_reading(picture_path);
    if (!picture) return false;
    // Creating the skin file over the picture itself would empty the picture.
    if (platform::same_file(skin_path, picture_path)) return false;
    File skin = platform::create_for_writing(skin_path);
    if (!skin) return false;

    const std::int64_t picture_size = platform::file_size(picture).value_or(0);
    const auto header = encode_skin_header(static_cast<double>(picture_size), text, result);
    // The picture plus the pad byte: the read after the last picture byte yields 0.
    return platform::write_to(skin, header.data(), header.size()) && copy_bytes(picture, &skin, picture_size + 1);
}

std::optional<SkinHeader> read_skin_header(const std::string& skin_path) {
    File skin = platform::open_for_reading(skin_path);
    if (!skin) return std::nullopt;
    return read_header_from(skin);
}

std::optional<SkinHeader> unpack_skin_file(const std::string& skin_path, const std::string& scratch_path) {
    File skin = platform::open_for_reading(skin_path);
    if (!skin) return std::nullopt;
    // Unpacking a file onto itself would read what was just emptied.
    if (platform::same_file(skin_path, scratch_path)) return read_header_from(skin);
    File scratch = platform::create_for_writing(scratch_path);
    const std::optional<SkinHeader> header = read_header_from(skin);
    copy_bytes(skin, scratch ? &scratch : nullptr, scratch_bytes_for(header->picture_size));
    return header;
}

}  // namespace pendolux
