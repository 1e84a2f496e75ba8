#pragma once
// The texts the shell shows: the popup menu, the first-start message and the
// reset question. Single-byte Windows-1252 as every text of the program;
// front ends convert them for display.
#include <array>
#include <string_view>

#include "core/app/main_loop.h"

namespace pendolux::shell_text {

struct MenuItem {
    std::string_view caption;
    MenuId id;
};
// Top to bottom.
inline constexpr std::array<MenuItem, 6> menu_items = {{
    {"Einstellungen", menu_settings},
    {"Skin laden", menu_skin_chooser},
    {"Skin erstellen", menu_skin_creator},
    {"Zur\xFC"
     "cksetzen",
     menu_reset},
    {"Info", menu_info},
    {"Beenden", menu_quit},
}};

inline constexpr std::string_view tool_tip = "Pendolux";

inline constexpr std::string_view first_start_title =
    "Monitorgr\xF6\xDF"
    "e";
inline constexpr std::string_view first_start_text =
    "Bitte zuerst Monitordiagonale (in Zoll) und Seitenverh\xE4ltnis einstellen, damit die Mausstrecke "
    "berechnet werden kann.";

inline constexpr std::string_view reset_title =
    "Zur\xFC"
    "cksetzen";
inline constexpr std::string_view reset_question =
    "Sind Sie sicher dass Sie die Strecke, Mausklicks und Tastenanschl\xE4ge zur\xFC"
    "cksetzen wollen?";

}  // namespace pendolux::shell_text
