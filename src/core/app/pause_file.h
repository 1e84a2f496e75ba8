#pragma once
// pause.dat beside config.dat: whether the user paused counting. It holds one
// word and a line end; config.dat keeps its fixed record untouched.
#include <cstddef>
#include <string_view>

namespace pendolux {

inline constexpr const char* pause_file_name = "pause.dat";

// The whole content written for each state.
std::string_view pause_file_text(bool paused);

// Longer files say nothing: reading stops after this many bytes.
inline constexpr std::size_t pause_file_longest = 16;

// Only the exact text written for a pause (its line end may be missing or
// CR LF) means paused; anything else, empty or garbled, means counting.
bool pause_file_says_paused(std::string_view content);

}  // namespace pendolux
