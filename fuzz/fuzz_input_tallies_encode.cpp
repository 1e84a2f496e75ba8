// The service's side: any list of tallies encodes to a packet the client
// accepts, holding exactly the entries the encoder keeps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/inputd_protocol/input_counts_message.h"

using namespace pendolux::input_counts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<KeyTally> tallies;
    for (std::size_t at = 0; at + 6 <= size; at += 6)
        tallies.push_back({static_cast<std::uint16_t>(data[at] | data[at + 1] << 8),
                           static_cast<std::uint32_t>(data[at + 2] | data[at + 3] << 8 | data[at + 4] << 16 |
                                                      static_cast<std::uint32_t>(data[at + 5]) << 24)});
    const auto decoded = decode(encode_tallies(tallies));
    if (!decoded || decoded->kind != Kind::tallies) std::abort();
    std::size_t next = 0;
    for (const KeyTally& kept : decoded->tallies) {
        while (next < tallies.size() && !(tallies[next] == kept)) ++next;
        if (next == tallies.size()) std::abort();  // an entry that was not given
        ++next;
    }
    return 0;
}
