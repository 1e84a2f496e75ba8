// Packets from the input service as the gadget's client decodes them: any
// bytes give a clear answer, and whatever decodes encodes back to the same
// bytes (so the service's encoder and the client's decoder agree).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/inputd_protocol/input_counts_message.h"

using namespace pendolux::input_counts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> packet(data, size);
    const auto message = decode(packet);
    if (!message) return 0;
    std::vector<std::uint8_t> again;
    switch (message->kind) {
    case Kind::hello: again = encode_hello(); break;
    case Kind::totals: again = encode_totals(message->keystrokes, message->clicks); break;
    case Kind::tallies: again = encode_tallies(message->tallies); break;
    case Kind::refused: again = encode_refused(message->refusal); break;
    }
    if (again != std::vector<std::uint8_t>(packet.begin(), packet.end())) std::abort();
    return 0;
}
