#include <windows.h>

#include <iostream>

#include "stats/console_output.h"

namespace pendolux::stats {
namespace {

// How many bytes at the start of text are whole UTF-8 characters; a cut
// sequence at the end is left for the next write. Bytes that are no UTF-8
// at all go through and become replacement characters.
std::size_t whole_characters(std::string_view text) {
    std::size_t end = text.size();
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back) end = text.size() - back;
        break;
    }
    return end;
}

void write_to_console(HANDLE console, std::wstring_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
        if (!::WriteConsoleW(console, text.data(), piece, &written, nullptr) || written == 0) return;
        text.remove_prefix(written);
    }
}

void use_console_for(std::ostream& stream, DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !::GetConsoleMode(handle, &mode)) return;
    stream.flush();
    // Lives as long as the process: the streams are flushed at its very end.
    auto* buffer = new Utf16Output([handle](std::wstring_view text) { write_to_console(handle, text); });
    stream.rdbuf(buffer);
}

}  // namespace

void prepare_console_output() {
    use_console_for(std::cout, STD_OUTPUT_HANDLE);
    use_console_for(std::cerr, STD_ERROR_HANDLE);
    std::cerr.setf(std::ios::unitbuf);
}

Utf16Output::int_type Utf16Output::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    if (c == '\n' || pending_.size() >= 4096) pass_on(false);
    return c;
}

std::streamsize Utf16Output::xsputn(const char* text, std::streamsize count) {
    pending_.append(text, static_cast<std::size_t>(count));
    pass_on(false);
    return count;
}

int Utf16Output::sync() {
    pass_on(true);
    return 0;
}

void Utf16Output::pass_on(bool everything) {
    const std::size_t whole = everything ? pending_.size() : whole_characters(pending_);
    if (whole == 0) return;
    const int wide_length = ::MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(whole), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(whole), wide.data(), wide_length);
    pending_.erase(0, whole);
    writer_(wide);
}

}  // namespace pendolux::stats
