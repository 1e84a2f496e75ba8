// What a Windows console gets from pendolux-stats: the UTF-8 texts as UTF-16,
// however the stream cuts them into writes, and bytes that are no UTF-8 do
// not hold back what follows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "stats/console_output.h"

namespace pendolux::stats {
namespace {

std::wstring through_console(const std::string& text, std::size_t cut) {
    std::wstring console;
    Utf16Output buffer([&console](std::wstring_view piece) { console += piece; });
    std::ostream out(&buffer);
    out.write(text.data(), static_cast<std::streamsize>(cut));
    // Whatever arrived so far is whole characters only.
    for (const wchar_t c : console) EXPECT_NE(c, L'\xFFFD') << "cut at " << cut;
    out.write(text.data() + cut, static_cast<std::streamsize>(text.size() - cut));
    out.flush();
    return console;
}

TEST(ConsoleOutput, EveryCutOfAGermanLineReachesTheConsoleWhole) {
    const std::string line =
        "Tastenanschl\xC3\xA4ge: 1.234 \xE2\x80\x93 Gr\xC3\xB6\xC3\x9F"
        "e \xF0\x9F\x96\xB1\n";
    const std::wstring expected = L"Tastenanschl\u00E4ge: 1.234 \u2013 Gr\u00F6\u00DFe \U0001F5B1\n";
    for (std::size_t cut = 0; cut <= line.size(); ++cut) EXPECT_EQ(through_console(line, cut), expected) << cut;
}

TEST(ConsoleOutput, CharactersWrittenOneByOneAndBrokenBytes) {
    std::wstring console;
    Utf16Output buffer([&console](std::wstring_view piece) { console += piece; });
    std::ostream out(&buffer);
    for (const char c : std::string("\xC3\xA4h\n")) out.put(c);
    EXPECT_EQ(console, L"\u00E4h\n") << "a line is passed on at its end";
    // A lone continuation byte and a cut sequence at the very end.
    out << "a\x80z\xC3";
    out.flush();
    EXPECT_EQ(console, L"\u00E4h\na\uFFFDz\uFFFD");
}

}  // namespace
}  // namespace pendolux::stats
