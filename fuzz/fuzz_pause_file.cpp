// Any bytes as pause.dat: only the text written for a pause (with its line
// end, CR LF, or none) ever reads as paused, and what is written for either
// state reads back as that state.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/app/pause_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const bool paused = pendolux::pause_file_says_paused(content);
    const bool exact = content == "paused" || content == "paused\n" || content == "paused\r\n";
    if (paused != exact) std::abort();
    if (!pendolux::pause_file_says_paused(pendolux::pause_file_text(true)) ||
        pendolux::pause_file_says_paused(pendolux::pause_file_text(false)))
        std::abort();
    return 0;
}
