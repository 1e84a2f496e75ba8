#pragma once
// What the gadget writes to a terminal: the usage text and the messages on
// standard error. UTF-8, as terminals expect (the texts it shows in windows
// are Windows-1252, see shell_texts.h).
#include <string_view>

namespace pendolux::console_text {

inline constexpr std::string_view usage =
    "Aufruf: pendolux [--help | --version]\n"
    "\n"
    "Pendolux misst, wie weit der Mauszeiger über den Bildschirm wandert (in\n"
    "echten Zentimetern), und zählt Mausklicks und Tastenanschläge. Die Summen\n"
    "zeigt eine kleine Kachel; bedient wird das Programm über das Symbol im\n"
    "Infobereich oder, ohne Infobereich, mit der rechten Maustaste auf der Kachel.\n"
    "\n"
    "Optionen:\n"
    "  -h, --help     diese Hilfe zeigen\n"
    "  --version      die Version zeigen\n"
    "\n"
    "Andere Argumente werden übergangen. Das Nutzungsprotokoll wertet\n"
    "pendolux-stats aus.\n";

inline constexpr std::string_view no_program_folder =
    "pendolux: Der Ordner der Programmdatei ist nicht zu ermitteln (ist sein Pfad länger, als das System "
    "verarbeitet?); nichts wurde gestartet.\n";

inline constexpr std::string_view no_display =
    "pendolux: Keine Anzeige gefunden (ist DISPLAY gesetzt?); nichts wurde gestartet.\n";

}  // namespace pendolux::console_text
