// How typed texts become record values, and how the diagonal is shown.
#include "core/settings/text_reading.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "support/temp_folder.h"

namespace pendolux {
namespace {

struct AspectCase {
    std::string text;
    int x;
    int y;
};

// Each row is read twice: colon_field picks the text before the first colon (field 1) or between
// the first and second colon (field 2), and read_integer_byte keeps the low byte as signed. For
// example, "200:100" gives 200 - 256 = -56 and "300" gives 300 mod 256 = 44. "$" marks hex and "%"
// marks binary, so "$10" is 16 and "%101" is 5. "-$FF" is -255, whose low byte is 1. "%102" stops
// at the '2' and gives binary 10 = 2.
TEST(AspectText, FieldsAreReadAsSignedBytes) {
    // A sign must touch its digits ("+ 5" reads 0), leading blanks and tabs are skipped, and
    // trailing letters end the number. "16/10" has no colon, so field 2 is empty and reads 0.
    const AspectCase cases[] = {
        {"16:10", 16, 10},
        {"21:9", 21, 9},
        {"16", 16, 0},
        {"16/10", 16, 0},
        {"", 0, 0},
        {"  4:  3", 4, 3},
        {"\t4:\t3", 4, 3},
        {"200:100", -56, 100},
        {"300:-1", 44, -1},
        {"16x:9y", 16, 9},
        {"16 :10", 16, 10},
        {":9", 0, 9},
        {"16:10:4", 16, 10},
        {"abc:def", 0, 0},
        {"$10:%101", 16, 5},
        {"-$FF:$ff", 1, -1},
        {"+ 5:- 5", 0, 0},
        {"$:%", 0, 0},
        {"%102:$1g", 2, 1},
        {"99999999999999999999999:1", -1, 1},  // 10^23 - 1 overflows 64 bits; the low byte is 0xFF
        {std::string(300, '1') + ":" + std::string(300, '9'), -57, -1},
        {"\xD9\xA1\xD9\xA6:\xD9\xA1\xD9\xA0", 0, 0},  // Arabic-Indic digits are not digits here
        {"\xEF\xBC\x91\xEF\xBC\x96:10", 0, 10},       // nor are full-width ones
        {"1\xFC:9", 1, 9},
    };
    for (const AspectCase& c : cases) {
        // Names the failing text, since every row shares the same two expectations.
        SCOPED_TRACE("aspect text \"" + c.text + "\"");
        // Fields are numbered from 1, not 0.
        EXPECT_EQ(read_integer_byte(colon_field(c.text, 1)), c.x);
        EXPECT_EQ(read_integer_byte(colon_field(c.text, 2)), c.y);
    }
}

// A typed diagonal and the value read_real must give for it.
struct DiagonalCase {
    std::string text;
    double value;
};

// These cases are shared by the C-locale test and the German-locale test, so both must yield the
// same numbers. "21,6" reads 21 because a comma ends the number. "1e" and "1e-" keep the mantissa
// and drop the exponent that has no digits. strtod accepts "inf", "nan" and "0x10", but here each
// of them reads 0. "1e999" overflows to HUGE_VAL and "1e-999" underflows to 0.
const DiagonalCase diagonal_cases[] = {
    {"22", 22.0},
    {"21.6", 21.6},
    {"21,6", 21.0},
    {"21.6 Zoll", 21.6},
    {"Zoll", 0.0},
    {"", 0.0},
    {"  22", 22.0},
    {"\t\n 15.4", 15.4},
    {"-7.5", -7.5},
    {"+15.4", 15.4},
    {".5", 0.5},
    {"5.", 5.0},
    {".", 0.0},
    {"1e2", 100.0},
    {"1E+2cm", 100.0},
    {"1e", 1.0},
    {"1e-", 1.0},
    {"2.5e-1", 0.25},
    {"inf", 0.0},
    {"nan", 0.0},
    {"0x10", 0.0},
    {"1e999", HUGE_VAL},
    {"-1e999", -HUGE_VAL},
    {"1e-999", 0.0},
    {"0e999999999999999999999", 0.0},
    {std::string(300, '9'), 1e300},
    {"\xEF\xBC\x92\xEF\xBC\x92", 0.0},  // full-width digits
    {"22\xE2\x80\xAF"
     "5",
     22.0},
};

TEST(DiagonalText, IsReadInTheCLocale) {
    for (const DiagonalCase& c : diagonal_cases) {
        SCOPED_TRACE("diagonal text \"" + c.text + "\"");
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so literals such as 21.6 and the
        // 300-nines case (about 1e300) compare across rounding.
        EXPECT_DOUBLE_EQ(read_real(c.text), c.value);
    }
}

// A German locale makes the comma the decimal separator of strtod and printf;
// what is typed and shown must not change with it.
TEST(DiagonalText, IgnoresAGermanLocale) {
    // Copied into a std::string because the pointer setlocale returns may be overwritten by the
    // next setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Holds a locale compiled by localedef when the system has no German locale installed.
    test::TempFolder compiled;
#ifdef _WIN32
    // Windows uses its own locale names rather than the POSIX ones.
    const char* const german = "German_Germany.1252";
#else
    const char* const german = "de_DE.UTF-8";
    // Try an installed German locale first; localedef is only a fallback.
    if (!std::setlocale(LC_ALL, german)) {
        // Not installed: compile it into a folder of our own when the sources are there.
        const std::string command = "localedef -i de_DE -f UTF-8 " + compiled.file("de_DE.UTF-8") + " >/dev/null 2>&1";
        // LOCPATH makes glibc look for locales in the compiled folder, and it is set only when
        // localedef succeeded.
        if (std::system(command.c_str()) == 0) ::setenv("LOCPATH", compiled.path().c_str(), 1);
    }
#endif
    // When neither the installed nor the compiled locale works, the test is skipped rather than
    // failed.
    if (!std::setlocale(LC_ALL, german)) GTEST_SKIP() << "no German locale available";
    // Without a comma as the decimal point, the loop below would only repeat the C-locale test.
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
    for (const DiagonalCase& c : diagonal_cases) {
        SCOPED_TRACE("diagonal text \"" + c.text + "\"");
        EXPECT_DOUBLE_EQ(read_real(c.text), c.value);
    }
    // Output must keep the dot too, whatever printf would use in this locale.
    EXPECT_EQ(diagonal_text(21.6), "21.6");
    EXPECT_EQ(diagonal_text(7.0), "7.00");
    // Puts back the locale saved at the start so later tests see it.
    std::setlocale(LC_ALL, previous.c_str());
#ifndef _WIN32
    ::unsetenv("LOCPATH");
#endif
}

// The value is printed with ten decimals and the first four characters are kept. So 7.0 becomes
// "7.0000000000" and then "7.00", and 1234.5 becomes "1234". 9.99999999999 rounds up to
// "10.0000000000", giving "10.0", and 0.00001 becomes "0.0000100000", giving "0.00". "inf" and
// "nan" are shorter than four characters and stay whole.
TEST(DiagonalText, IsTenDecimalsCutToFourCharacters) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {22.0, "22.0"},  {15.4, "15.4"},    {21.6, "21.6"},    {54.9, "54.9"},        {7.0, "7.00"},
        {0.0, "0.00"},   {100.0, "100."},   {1234.5, "1234"},  {-1.5, "-1.5"},        {9.99999999999, "10.0"},
        {1e300, "1000"}, {0.00001, "0.00"}, {HUGE_VAL, "inf"}, {std::nan(""), "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(diagonal_text(c.value), c.text);
    }
}

// Both bytes are printed as signed decimals joined by a colon, so the negative values read back
// from aspect text round-trip.
TEST(AspectText, IsSignedDecimal) {
    EXPECT_EQ(aspect_text(16, 10), "16:10");
    EXPECT_EQ(aspect_text(0, 0), "0:0");
    EXPECT_EQ(aspect_text(-56, 127), "-56:127");
    EXPECT_EQ(aspect_text(-128, 4), "-128:4");
}

}  // namespace
}  // namespace pendolux
