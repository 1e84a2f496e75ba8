/*
 * Maps tracked key codes to their position in loggable_codes and to German key names, both fixed
 * at compile time. A table indexed by code holds each code's position or -1, so every lookup is a
 * single array read. named_keys lists one name per tracked code in the same order, which the
 * static_asserts check. The click and keystroke tests build on tracked_index, so an untracked code
 * counts as neither.
 */
#include "core/history/tracked_keys.h"

#include "core/measure/key_codes.h"

namespace pendolux::history {
namespace {

constexpr std::array<std::int8_t, key_code_count> make_index_table(
    const std::array<std::uint16_t, loggable_key_count>& codes) {
    // table{} alone would fill the table with 0, which is a valid index, so every entry is first
    // set to -1 for untracked codes.
    std::array<std::int8_t, key_code_count> table{};
    for (auto& entry : table) entry = -1;
    // If a code appeared twice, its later position would win.
    for (std::size_t i = 0; i < codes.size(); ++i) table[codes[i]] = static_cast<std::int8_t>(i);
    return table;
}

constexpr const auto& tracked = loggable_codes;
constexpr auto index_table = make_index_table(tracked);

struct NamedKey {
    std::uint16_t code;
    std::string_view name;
};

constexpr NamedKey named_keys[] = {
    {1, "Linke Maustaste"},
    {2, "Rechte Maustaste"},
    {4, "Mittlere Maustaste"},
    {8, "Rücktaste"},
    {9, "Tab"},
    {13, "Eingabe"},
    {16, "Umschalt (beide)"},
    {19, "Pause"},
    {20, "Feststelltaste"},
    {27, "Esc"},
    {32, "Leertaste"},
    {33, "Bild auf"},
    {34, "Bild ab"},
    {35, "Ende"},
    {36, "Pos1"},
    {37, "Pfeil links"},
    {38, "Pfeil oben"},
    {39, "Pfeil rechts"},
    {40, "Pfeil unten"},
    {44, "Druck"},
    {45, "Einfg"},
    {46, "Entf"},
    {48, "0"},
    {49, "1"},
    {50, "2"},
    {51, "3"},
    {52, "4"},
    {53, "5"},
    {54, "6"},
    {55, "7"},
    {56, "8"},
    {57, "9"},
    {65, "A"},
    {66, "B"},
    {67, "C"},
    {68, "D"},
    {69, "E"},
    {70, "F"},
    {71, "G"},
    {72, "H"},
    {73, "I"},
    {74, "J"},
    {75, "K"},
    {76, "L"},
    {77, "M"},
    {78, "N"},
    {79, "O"},
    {80, "P"},
    {81, "Q"},
    {82, "R"},
    {83, "S"},
    {84, "T"},
    {85, "U"},
    {86, "V"},
    {87, "W"},
    {88, "X"},
    {89, "Y"},
    {90, "Z"},
    {96, "Num 0"},
    {97, "Num 1"},
    {98, "Num 2"},
    {99, "Num 3"},
    {100, "Num 4"},
    {101, "Num 5"},
    {102, "Num 6"},
    {103, "Num 7"},
    {104, "Num 8"},
    {105, "Num 9"},
    {106, "Num *"},
    {107, "Num +"},
    {109, "Num -"},
    {110, "Num ,"},
    {111, "Num /"},
    {112, "F1"},
    {113, "F2"},
    {114, "F3"},
    {115, "F4"},
    {116, "F5"},
    {117, "F6"},
    {118, "F7"},
    {119, "F8"},
    {120, "F9"},
    {121, "F10"},
    {122, "F11"},
    {123, "F12"},
    {144, "Num"},
    {145, "Rollen"},
    {160, "Umschalt links"},
    {162, "Strg links"},
    {163, "Strg rechts"},
    {164, "Alt"},
    {165, "Alt Gr"},
    {186, "Ü (US ;)"},
    {187, "+ (US =)"},
    {188, ","},
    {189, "-"},
    {190, "."},
    {191, "# (US /)"},
    {192, "Ö (US `)"},
    {219, "ß (US [)"},
    {220, "^ (US \\)"},
    {221, "´ (US ])"},
    {222, "Ä (US ')"},
    {226, "<"},
};
// Together with names_follow_codes, this ensures named_keys[i] names tracked[i], so key_name can
// index named_keys by the tracked index directly.
static_assert(std::size(named_keys) == loggable_key_count);

constexpr bool names_follow_codes() {
    for (std::size_t i = 0; i < tracked.size(); ++i) {
        if (named_keys[i].code != tracked[i]) return false;
    }
    return true;
}
static_assert(names_follow_codes());

}  // namespace

const std::array<std::uint16_t, loggable_key_count>& tracked_codes = loggable_codes;

int tracked_index(int code) {
    // Codes outside 0 to key_code_count - 1 give -1 instead of reading past the table.
    return code >= 0 && code < key_code_count ? index_table[static_cast<std::size_t>(code)] : -1;
}

std::string_view key_name(int code) {
    const int index = tracked_index(code);
    // An untracked code gets the empty name.
    return index < 0 ? std::string_view{} : named_keys[index].name;
}

// A tracked click code counts only as a click, and counts_as_keystroke excludes click codes, so no
// code counts as both.
bool counts_as_click(int code) { return tracked_index(code) >= 0 && is_click_code(code); }

bool counts_as_keystroke(int code) {
    return tracked_index(code) >= 0 && !is_click_code(code) && !is_uncounted_code(code);
}

}  // namespace pendolux::history
