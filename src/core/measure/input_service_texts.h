#pragma once
// What the user is told, once, when keystrokes and clicks cannot be counted
// because the input service is missing or does not serve this session.
// Windows-1252, as every text of the program.
#include <string_view>

namespace pendolux::input_service_text {

inline constexpr std::string_view caption = "Tastatur und Maustasten";
inline constexpr std::string_view missing =
    "Der Eingabedienst pendolux-inputd ist nicht erreichbar. Tastenanschl\xE4ge und Mausklicks werden nicht "
    "gez\xE4hlt, bis er wieder l\xE4uft.";
inline constexpr std::string_view refused =
    "Der Eingabedienst pendolux-inputd z\xE4hlt nur f\xFCr die aktive Sitzung am Bildschirm. Tastenanschl\xE4ge "
    "und Mausklicks werden nicht gez\xE4hlt.";

}  // namespace pendolux::input_service_text
