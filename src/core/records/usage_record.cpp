/*
 * Encodes and decodes one usage-log record in little-endian byte order. A record holds a 4-byte
 * time, a 2-byte distance delta, then pairs of a 2-byte code and a 2-byte tally, closed by a zero
 * code. encode_usage_record writes a pair only for a loggable code with a positive tally, in the
 * order of loggable_codes. decode_usage_record reads that layout back from a buffer that may end
 * early, and checks each code's order and loggability.
 */
#include "core/records/usage_record.h"

#include "core/little_endian.h"

namespace pendolux {
namespace {

void put_bytes(std::vector<std::uint8_t>& bytes, std::uint32_t value, int count) {
    std::uint8_t out[4];
    put_little_endian(out, value, count);
    bytes.insert(bytes.end(), out, out + count);
}

void put16(std::vector<std::uint8_t>& bytes, std::uint32_t value) { put_bytes(bytes, value, 2); }
void put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) { put_bytes(bytes, value, 4); }

std::uint16_t get16(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(get_little_endian(bytes, 2)); }

}  // namespace

std::vector<std::uint8_t> encode_usage_record(std::int32_t time, std::int32_t distance_delta,
                                              const KeyTallies& tallies) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(largest_usage_record);
    put32(bytes, static_cast<std::uint32_t>(time));
    // Only the low 16 bits are kept, and decoding reads them as signed: a delta of 40000 comes
    // back as -25536.
    put16(bytes, static_cast<std::uint32_t>(distance_delta));
    for (const std::uint16_t code : loggable_codes) {
        const std::int32_t tally = tallies[code];
        if (tally <= 0) continue;
        put16(bytes, code);
        // The tally is likewise cut to its low 16 bits.
        put16(bytes, static_cast<std::uint32_t>(tally));
    }
    // Example: a record with one pair takes 4 + 2 + 4 + 2 = 12 bytes.
    put16(bytes, 0);  // end mark: code 0 is never loggable
    return bytes;
}

std::int64_t usage_record_time(const std::uint8_t* bytes) {
    return static_cast<std::int64_t>(get_little_endian(bytes, 4));
}

RecordDecode decode_usage_record(const std::uint8_t* bytes, std::size_t available, UsageRecord& record) {
    // Fewer than six bytes cannot hold the time and the delta.
    if (available < 6) return RecordDecode::incomplete;
    record.time = usage_record_time(bytes);
    record.distance_delta = static_cast<std::int16_t>(get16(bytes + 4));
    int previous_code = 0;
    for (int pair = 0;; ++pair) {
        const std::size_t at = 6 + 4 * static_cast<std::size_t>(pair);
        // The 2-byte code must be present before it is read. Its tally is checked separately
        // below.
        if (available < at + 2) return RecordDecode::incomplete;
        const std::uint16_t code = get16(bytes + at);
        if (code == 0) {
            record.pair_count = pair;
            // The size includes the end mark, so a caller can step straight to the next record.
            record.size = static_cast<std::uint32_t>(at + 2);
            return RecordDecode::complete;
        }
        // Pairs come in ascending order of loggable codes, so at most 104.
        if (code <= previous_code || !is_loggable_key(code)) return RecordDecode::invalid;
        // A code whose tally bytes have not all arrived yet leaves the record incomplete.
        if (available < at + 4) return RecordDecode::incomplete;
        record.pairs[static_cast<std::size_t>(pair)] = {code, get16(bytes + at + 2)};
        previous_code = code;
    }
}

}  // namespace pendolux
