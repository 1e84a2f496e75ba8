#pragma once
// Standard output and error as the user's terminal shows them. The program's
// texts are UTF-8. A Windows console gets them as UTF-16 (WriteConsoleW), so
// they read right whatever code page the console has; output that goes to a
// file or a pipe stays UTF-8, on every system.
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace pendolux::stats {

// Points std::cout and std::cerr at the console where they write to one.
void prepare_console_output();

// A stream buffer that hands UTF-8 text on as UTF-16, in pieces that never
// split a character: a sequence cut at the end of a write waits for the rest.
class Utf16Output : public std::streambuf {
public:
    using Writer = std::function<void(std::wstring_view)>;
    explicit Utf16Output(Writer writer) : writer_(std::move(writer)) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    void pass_on(bool everything);
    Writer writer_;
    std::string pending_;
};

}  // namespace pendolux::stats
