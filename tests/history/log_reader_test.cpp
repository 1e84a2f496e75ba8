// The log reader against crafted files: whole, cut short, spoilt, wrapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/history/log_reader.h"
#include "core/history/log_time.h"
#include "core/history/usage_history.h"
#include "core/records/usage_record.h"

namespace pendolux::history {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Records below are placed at whole-second offsets from this base: r0 at base + 9 * 3600, and r1
// to r3 one minute apart after it.
constexpr std::int32_t dec_7_2026 = 1796601600;  // 2026-12-07 00:00:00 local

// Builds a zeroed KeyTallies, sets the entry at each listed code to its count, and encodes it.
// Unlisted codes stay zero. A code listed twice keeps its last count. The tests below expect to
// get back, as pairs, only the codes given here.
Bytes record_bytes(std::int32_t time, std::int32_t distance, std::initializer_list<std::pair<int, std::int32_t>> keys) {
    KeyTallies tallies{};
    for (const auto& [code, count] : keys) tallies[static_cast<std::size_t>(code)] = count;
    return encode_usage_record(time, distance, tallies);
}

// Concatenates the parts in order, so each part's offset in the result is the sum of the sizes
// before it.
Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Everything one full pass of the reader yields: the records in file order, the ranges it passed
// over, and a trailing part it left unread.
struct ReadBack {
    std::vector<LogRecord> records;
    std::vector<ByteRange> skipped;
    std::optional<ByteRange> unfinished;
};

// Feeds the reader from memory at no more than chunk bytes per call. With chunk 1 every record
// straddles refills, and with a huge chunk each call fills the reader's buffer. The source returns
// 0 once the file is used up.
ReadBack read_all(const Bytes& file, std::size_t chunk, std::size_t buffer_size = LogReader::default_buffer_size) {
    std::size_t at = 0;
    LogReader reader(
        [&](std::uint8_t* buffer, std::size_t capacity) {
            // The smallest of the chunk, the free buffer space and the bytes left. Because at
            // never passes file.size(), the subtraction cannot wrap.
            const std::size_t n = std::min({chunk, capacity, file.size() - at});
            std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), n, buffer);
            at += n;
            return n;
        },
        buffer_size);
    ReadBack back;
    LogRecord record;
    while (reader.next(record)) back.records.push_back(record);
    back.skipped = reader.skipped();
    back.unfinished = reader.unfinished();
    // Checked on every read, so the count and the list of skipped ranges must always agree.
    EXPECT_EQ(reader.skipped_count(), back.skipped.size());
    return back;
}

// Going by DecodesTheFields and the clock case, a record takes 8 bytes plus 4 per nonzero pair.
// That makes r0 and r3 20 bytes, r1 8 bytes and r2 12 bytes.
const Bytes r0 = record_bytes(dec_7_2026 + 9 * 3600, 120, {{1, 3}, {65, 7}, {160, 1}});
const Bytes r1 = record_bytes(dec_7_2026 + 9 * 3600 + 60, 0, {});
const Bytes r2 = record_bytes(dec_7_2026 + 9 * 3600 + 120, 5, {{32, 2}});
const Bytes r3 = record_bytes(dec_7_2026 + 9 * 3600 + 180, 64, {{8, 1}, {13, 1}, {226, 4}});

// Reduces a result to its record offsets, which is what the table of cases checks.
std::vector<std::uint64_t> offsets(const ReadBack& back) {
    std::vector<std::uint64_t> all;
    for (const LogRecord& record : back.records) all.push_back(record.offset);
    return all;
}

// One crafted file and what every chunking must read from it. ByteRange values are given as
// {offset, length}, matching the expectations in RecordCutAtEveryByte.
struct Case {
    const char* name;
    Bytes file;
    std::vector<std::uint64_t> record_offsets;
    std::vector<ByteRange> skipped;
    std::optional<ByteRange> unfinished;
};

Bytes filled(std::size_t size, std::uint8_t value) { return Bytes(size, value); }

std::vector<Case> cases() {
    // These are the offsets of r1, r2 and r3 in the four-record file. With the sizes above they
    // are 20, 28 and 40.
    const std::uint64_t a = r0.size(), b = a + r1.size(), c = b + r2.size();
    // Bytes the reader is expected to pass over as a single skipped range between r0 and r1.
    const Bytes noise = {0x13, 0x37, 0xC0, 0xFF, 0xEE, 0x42, 0x99, 0x01, 0x02, 0x03, 0xFE,
                         0x7F, 0x80, 0x55, 0xAA, 0x10, 0x20, 0x30, 0x41, 0x00, 0x05};
    // 614400 bytes of zeros, so the skipped stretch runs across several buffer refills but must
    // still come back as one range.
    const std::uint64_t big = 600 * 1024;  // more than the reader's buffer
    return {
        {"empty", {}, {}, {}, std::nullopt},
        {"one empty record", r1, {0}, {}, std::nullopt},
        {"four records", join({r0, r1, r2, r3}), {0, a, b, c}, {}, std::nullopt},
        {"noise between records",
         join({r0, noise, r1, r2, r3}),
         {0, a + noise.size(), b + noise.size(), c + noise.size()},
         {{a, noise.size()}},
         std::nullopt},
        {"zeroed block", join({r0, filled(64, 0), r1, r2, r3}), {0, a + 64, b + 64, c + 64}, {{a, 64}}, std::nullopt},
        {"zeroed start",
         join({filled(8, 0), r1, r2, r3}),
         {8, 8 + r1.size(), 8 + r1.size() + r2.size()},
         {{0, 8}},
         std::nullopt},
        {"noise at the end", join({r0, filled(10, 0xFF)}), {0}, {{a, 10}}, std::nullopt},
        {"long zeroed stretch",
         join({r0, filled(big, 0), r1, r2, r3}),
         {0, a + big, b + big, c + big},
         {{a, big}},
         std::nullopt},
        {"clock set back a year",
         join({r0, record_bytes(dec_7_2026 - 365 * 86400, 1, {}), r2}),
         {0, a, a + 8},
         {},
         std::nullopt},
    };
}

TEST(LogReader, ReadsCraftedFilesInAnyChunking) {
    // Three ways of feeding: one byte per call with the default buffer, 7 bytes with the smallest
    // buffer, and the whole file at once with a buffer size of 0. Every case must give the same
    // offsets, skips and unfinished part under all three.
    const std::pair<std::size_t, std::size_t> readings[] = {
        {1, LogReader::default_buffer_size}, {7, LogReader::min_buffer_size}, {std::size_t{1} << 30, 0}};
    for (const Case& test : cases()) {
        for (const auto& [chunk, buffer_size] : readings) {
            SCOPED_TRACE(std::string(test.name) + ", chunk " + std::to_string(chunk) + ", buffer " +
                         std::to_string(buffer_size));
            const ReadBack back = read_all(test.file, chunk, buffer_size);
            EXPECT_EQ(offsets(back), test.record_offsets);
            EXPECT_EQ(back.skipped, test.skipped);
            EXPECT_EQ(back.unfinished, test.unfinished);
        }
    }
}

TEST(LogReader, DecodesTheFields) {
    // Fields of r0 and r3 read from one 40-byte file in a single chunk.
    const ReadBack back = read_all(join({r0, r3}), 1 << 20);
    ASSERT_EQ(back.records.size(), 2u);
    const LogRecord& first = back.records[0];
    EXPECT_EQ(first.time, dec_7_2026 + 9 * 3600);
    EXPECT_EQ(first.distance_delta, 120);
    ASSERT_EQ(first.pair_count, 3);
    // Pairs come back in ascending code order, here 1, 65, 160, so index 2 holds the highest code.
    EXPECT_EQ(first.pairs[0].code, 1);
    EXPECT_EQ(first.pairs[0].count, 3);
    EXPECT_EQ(first.pairs[2].code, 160);
    // r3 has three pairs: an 8-byte head plus 3 × 4 bytes.
    EXPECT_EQ(back.records[1].size, 8u + 12u);
    EXPECT_EQ(back.records[1].pairs[2].code, 226);
}

// The gadget may be appending while the log is read: a record cut anywhere is
// left out as unfinished at the end, and passed over in the middle.
TEST(LogReader, RecordCutAtEveryByte) {
    // Every proper prefix of r3, from 1 byte up to one byte short of the whole record.
    for (std::size_t cut = 1; cut < r3.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        const Bytes part(r3.begin(), r3.begin() + static_cast<std::ptrdiff_t>(cut));
        // At the end of the file the prefix is reported as unfinished, at offset 28 with length
        // cut, and not as skipped.
        const ReadBack at_end = read_all(join({r0, r1, part}), 1 << 20);
        EXPECT_EQ(offsets(at_end), (std::vector<std::uint64_t>{0, r0.size()}));
        EXPECT_TRUE(at_end.skipped.empty());
        EXPECT_EQ(at_end.unfinished, (ByteRange{r0.size() + r1.size(), cut}));

        // Followed by whole records, the same prefix becomes one skipped range, and reading picks
        // up again at r1 right after it.
        const ReadBack inside = read_all(join({r0, part, r1, r2, r3}), 1 << 20);
        ASSERT_EQ(inside.records.size(), 4u);
        EXPECT_EQ(inside.records[1].offset, r0.size() + cut);
        EXPECT_EQ(inside.skipped, (std::vector<ByteRange>{{r0.size(), cut}}));
        EXPECT_FALSE(inside.unfinished);
    }
}

TEST(LogReader, TimesPast2038ReadAsLaterNot1901) {
    const std::int32_t last_second = INT32_MAX;  // 2038-01-19 03:14:07
    const std::int32_t wrapped = INT32_MIN;      // one second later, as the 32-bit field holds it
    // The first record lies 59 seconds before the wrap, so the raw INT32_MIN that follows is taken
    // as the next second rather than as a jump back of about 136 years.
    const Bytes file =
        join({record_bytes(last_second - 59, 1, {}), record_bytes(wrapped, 2, {}), record_bytes(wrapped + 60, 3, {})});
    const ReadBack back = read_all(file, 1 << 20);
    ASSERT_EQ(back.records.size(), 3u);
    // 2^31: the wrapped field unrolled to one second after INT32_MAX.
    EXPECT_EQ(back.records[1].time, std::int64_t{INT32_MAX} + 1);
    EXPECT_EQ(back.records[2].time - back.records[1].time, 60);
    // INT32_MAX + 1 + 60 seconds, which is 61 seconds after 03:14:07.
    EXPECT_EQ(iso_text(back.records[2].time), "2038-01-19T03:15:08");
}

TEST(LogReader, SixteenBitFieldsAsWritten) {
    // Counts 65536 and 65537 do not fit 16 bits: as stored they read 0 and 1.
    const ReadBack back = read_all(record_bytes(dec_7_2026, -5, {{65, 65535}, {66, 65536}, {67, 65537}}), 1 << 20);
    ASSERT_EQ(back.records.size(), 1u);
    const LogRecord& record = back.records[0];
    EXPECT_EQ(record.distance_delta, -5);    // a reset under the log
    EXPECT_EQ(counted_distance(record), 0);  // adds nothing to the sums
    ASSERT_EQ(record.pair_count, 3);
    EXPECT_EQ(record.pairs[0].count, 65535);
    EXPECT_EQ(record.pairs[1].count, 0);  // the low 16 bits are all the file holds
    EXPECT_EQ(record.pairs[2].count, 1);
    Activity activity;
    activity.add(record);
    // Sum of the counts as stored, 65535 + 0 + 1. The lost high bits are not recovered.
    EXPECT_EQ(activity.keystrokes, 65536u);
}

}  // namespace
}  // namespace pendolux::history
