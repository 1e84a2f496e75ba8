/*
 * Holds every fixed text of the shell as a compile-time string view: the popup menu with its ids
 * and order, the tray tool tips, the first-start and reset dialogs, and the notices for a Wayland
 * session. Nothing is built at run time; texts that need joining, such as the tool tip and a
 * notice, are put together by callers like tray_tool_tip.
 */
#pragma once
// The texts the shell shows: the popup menu, the first-start message and the
// reset question. Single-byte Windows-1252 as every text of the program;
// front ends convert them for display.
#include <array>
#include <string_view>

#include "core/app/main_loop.h"

namespace pendolux::shell_text {

// One entry of the popup menu: its caption, the MenuId it stands for, and whether it shows a check
// mark.
struct MenuItem {
    std::string_view caption;
    // Taken from the MenuId constants of main_loop.h.
    MenuId id;
    bool checkable = false;  // shown checked while its state is on
};
// Top to bottom.
inline constexpr std::array<MenuItem, 7> menu_items = {{
    {"Einstellungen", menu_settings},
    {"Skin laden", menu_skin_chooser},
    {"Skin erstellen", menu_skin_creator},
    {"Zur\xFC"
     "cksetzen",
     menu_reset},
    {"Info", menu_info},
    {"Z\xE4hlung anhalten", menu_pause, true},
    {"Beenden", menu_quit},
}};

// The tool tip while counting runs; tool_tip_paused replaces it while paused.
inline constexpr std::string_view tool_tip = "Pendolux";
inline constexpr std::string_view tool_tip_paused = "Pendolux \x96 Z\xE4hlung angehalten";

// A hex escape takes every hex digit that follows it, and the next letter is one, so the literal
// is split there; the compiler joins adjacent literals into one text.
inline constexpr std::string_view first_start_title =
    "Monitorgr\xF6\xDF"
    "e";
inline constexpr std::string_view first_start_text =
    "Bitte zuerst Monitordiagonale (in Zoll) und Seitenverh\xE4ltnis einstellen, damit die Mausstrecke "
    "berechnet werden kann.";

// Split after the escape for the same reason as first_start_title.
inline constexpr std::string_view reset_title =
    "Zur\xFC"
    "cksetzen";
inline constexpr std::string_view reset_question =
    "Sind Sie sicher dass Sie die Strecke, Mausklicks und Tastenanschl\xE4ge zur\xFC"
    "cksetzen wollen?";

// On a Wayland session: what is not counted, and what would count it.
inline constexpr std::string_view wayland_title = "Pendolux unter Wayland";
inline constexpr std::string_view wayland_intro =
    "Unter Wayland z\xE4hlt Pendolux nur, was es vollst\xE4ndig sieht; Teilz\xE4hlungen w\xE4ren falsch. "
    "Nicht gez\xE4hlt werden:";
inline constexpr std::string_view wayland_distance = "Mausstrecke";
inline constexpr std::string_view wayland_keystrokes =
    "Tastenanschl\xE4"
    "ge";
inline constexpr std::string_view wayland_clicks = "Mausklicks";
// Where the letter after an escape is a hex digit, this text writes that letter as an escape of
// its own instead of splitting the literal.
inline constexpr std::string_view wayland_gnome_after_login =
    "Die GNOME-Erweiterung \x84Pendolux pointer positions\x93 ist eingeschaltet; GNOME l\xE4\x64t eine neu "
    "installierte Erweiterung meist erst nach der n\xE4\x63hsten Anmeldung. Danach wird die Mausstrecke gemessen.";
inline constexpr std::string_view wayland_gnome_missing =
    "Die GNOME-Erweiterung pendolux-pointer@pendolux.github.io fehlt oder lie\xDF sich nicht einschalten. "
    "Sie kommt mit dem Paket pendolux; nach dem Installieren einmal ab- und wieder anmelden.";
inline constexpr std::string_view wayland_gnome_switched_off =
    "Die GNOME-Erweiterung pendolux-pointer@pendolux.github.io ist ausgeschaltet; einschalten mit "
    "\x84gnome-extensions enable pendolux-pointer@pendolux.github.io\x93 oder in der Anwendung Erweiterungen.";
inline constexpr std::string_view wayland_kwin_missing =
    "Das KWin-Skript pendolux-pointer fehlt oder lie\xDF sich nicht laden. Es kommt mit dem Paket pendolux "
    "(/usr/share/kwin/scripts/pendolux-pointer).";
inline constexpr std::string_view wayland_kwin_switched_off =
    "Das KWin-Skript pendolux-pointer ist ausgeschaltet; einschalten in den Systemeinstellungen unter "
    "Fensterverwaltung \x96 KWin-Skripte (\x84Pendolux pointer positions\x93).";
inline constexpr std::string_view wayland_no_position_source =
    "Dieser Wayland-Desktop gibt die Zeigerposition an kein Programm heraus (so sway und die anderen "
    "wlroots-Desktops). Die Mausstrecke misst Pendolux unter GNOME, KDE Plasma oder in einer X11-Sitzung.";
// Split after the escape like the others, since the following letter is a hex digit.
inline constexpr std::string_view wayland_no_session_bus =
    "Pendolux erreicht den Sitzungsbus (D-Bus) nicht, \xFC"
    "ber den die Zeigerpositionen kommen.";
inline constexpr std::string_view wayland_keys_and_clicks =
    "Tastenanschl\xE4ge und Mausklicks sieht Pendolux unter Wayland nur \xFC"
    "ber den Eingabedienst pendolux-inputd, der noch nicht l\xE4uft.";
inline constexpr std::string_view wayland_keys_and_clicks_refused =
    "Der Eingabedienst pendolux-inputd z\xE4hlt Tastenanschl\xE4ge und Mausklicks nur f\xFCr die aktive Sitzung "
    "am Bildschirm, nicht f\xFCr diese.";
inline constexpr std::string_view wayland_gnome_started =
    "Die GNOME-Erweiterung f\xFCr die Zeigerposition wurde eingeschaltet.";
inline constexpr std::string_view wayland_kwin_started = "Das KWin-Skript f\xFCr die Zeigerposition wurde geladen.";
inline constexpr std::string_view wayland_x11_hint = "In einer X11-Sitzung wird alles gez\xE4hlt.";
// Ends in a space so the text joined after it stands apart from the colon.
inline constexpr std::string_view wayland_tip_prefix = "Nicht gez\xE4hlt: ";

}  // namespace pendolux::shell_text
