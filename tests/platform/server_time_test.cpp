// Server times wrap at 2^32 ms and come from two connections: placed on one
// line, they keep running forward through the wrap and keep their order.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/x11/server_time.h"

namespace pendolux::x11 {
namespace {

struct Case {
    const char* name;
    std::vector<std::uint32_t> times;
    std::vector<std::int64_t> placed;
};

TEST(ServerTimeLine, PlacesTimesOnOneLine) {
    const Case cases[] = {
        {"plain", {1000, 1005, 1005, 2000}, {1000, 1005, 1005, 2000}},
        {"through_the_wrap",
         {0xFFFFFFF0u, 0xFFFFFFFFu, 5, 100},
         {0xFFFFFFF0ll, 0xFFFFFFFFll, 0x100000005ll, 0x100000064ll}},
        {"a_little_back_across_the_wrap", {3, 0xFFFFFFFEu, 8}, {3, -2, 8}},
        {"other_connection_a_little_behind", {500, 490, 510}, {500, 490, 510}},
    };
    for (const Case& c : cases) {
        ServerTimeLine line;
        std::vector<std::int64_t> placed;
        for (const std::uint32_t time : c.times) placed.push_back(line.place(time));
        EXPECT_EQ(placed, c.placed) << c.name;
    }
}

}  // namespace
}  // namespace pendolux::x11
