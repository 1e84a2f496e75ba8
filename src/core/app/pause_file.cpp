#include "core/app/pause_file.h"

namespace pendolux {

std::string_view pause_file_text(bool paused) { return paused ? "paused\n" : "counting\n"; }

bool pause_file_says_paused(std::string_view content) {
    // A file edited by hand may end its line either way, or not at all.
    if (content.ends_with("\r\n"))
        content.remove_suffix(2);
    else if (content.ends_with('\n'))
        content.remove_suffix(1);
    return content == "paused";
}

}  // namespace pendolux
