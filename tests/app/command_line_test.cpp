/*
 * Checks that command_line_asks looks only at arguments after argv[0] and answers help, version or
 * start, and that version_text formats the version line.
 */
#include "core/app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace pendolux {
namespace {

TEST(CommandLine, HelpAndVersionAreAnsweredAndEverythingElseStarts) {
    // A null argument is skipped rather than ending the scan, and the first of --version and
    // --help wins; matching is case-sensitive, so other spellings just start.
    const struct {
        std::vector<const char*> arguments;  // after the program name
        CommandLineAsks asks;
    } cases[] = {
        {{}, CommandLineAsks::start},
        {{"--autostart", "-geometry", "10x10"}, CommandLineAsks::start},
        {{"--help"}, CommandLineAsks::help},
        {{"-h"}, CommandLineAsks::help},
        {{"--version"}, CommandLineAsks::version},
        {{"--irgendwas", "--version", "--help"}, CommandLineAsks::version},
        {{"--HELP", "-help", "help"}, CommandLineAsks::start},
        {{nullptr, "--help"}, CommandLineAsks::help},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"pendolux"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // Only the argument count is traced, so failing one-argument cases share a label.
        SCOPED_TRACE(::testing::PrintToString(c.arguments.size()));
        EXPECT_EQ(command_line_asks(static_cast<int>(argv.size()), argv.data()), c.asks);
    }
    const char* alone[] = {"--help"};  // argv[0] is the program, never an option
    EXPECT_EQ(command_line_asks(1, alone), CommandLineAsks::start);
    EXPECT_EQ(version_text("1.0"), "Pendolux 1.0\n");
}

}  // namespace
}  // namespace pendolux
