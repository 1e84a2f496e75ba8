#pragma once
// The texts and places of "Skin laden" and "Skin erstellen": titles, push
// buttons, file dialogs and notices. Single-byte Windows-1252 as every text of
// the program; front ends convert them for display.
#include <array>
#include <string_view>

namespace pendolux::skin_dialog_text {

struct Place {
    int x, y, width, height;
};

enum class Button { open_picture, text_color, result_color, reset, apply, save, cancel };

struct ButtonPlace {
    Button button;
    std::string_view caption;
    Place place;
};

// "Skin laden": inner size, list, buttons in creation order, preview.
inline constexpr std::string_view chooser_title = "Skin laden";
inline constexpr int chooser_width = 303;
inline constexpr int chooser_height = 128;
inline constexpr Place chooser_list{0, 2, 100, 124};
inline constexpr std::array<ButtonPlace, 5> chooser_buttons = {{
    {Button::text_color, "Textfarbe", {101, 2, 100, 25}},
    {Button::result_color, "Ergebnisse", {101, 27, 100, 25}},
    {Button::reset,
     "Zur\xFC"
     "cksetzen",
     {101, 77, 100, 25}},
    {Button::apply, "Anwenden", {101, 102, 100, 25}},
    {Button::cancel, "Abbrechen", {203, 102, 100, 25}},
}};
inline constexpr Place chooser_preview{202, 2, 100, 100};

// "Skin erstellen".
inline constexpr std::string_view creator_title = "Skin erstellen";
inline constexpr int creator_width = 204;
inline constexpr int creator_height = 128;
inline constexpr std::array<ButtonPlace, 6> creator_buttons = {{
    {Button::open_picture,
     "Grafik \xF6"
     "ffnen",
     {1, 2, 100, 25}},
    {Button::text_color, "Textfarbe", {1, 27, 100, 25}},
    {Button::result_color, "Ergebnisse", {1, 52, 100, 25}},
    {Button::reset,
     "Zur\xFC"
     "cksetzen",
     {1, 77, 100, 25}},
    {Button::save, "Speichern", {1, 102, 100, 25}},
    {Button::cancel, "Abbrechen", {103, 102, 100, 25}},
}};
inline constexpr Place creator_preview{102, 2, 100, 100};

// One filter entry of a file dialog: the label the user sees and the
// patterns it lets through, separated by ";". The picture filter's label
// names only PNG although BMP files are offered too.
struct FileFilter {
    std::string_view label;
    std::string_view patterns;
};

inline constexpr std::string_view open_picture_title = "Grafik laden";
inline constexpr FileFilter open_picture_filter{"Hintergrundgrafik (*.png)", "*.png;*.bmp"};
inline constexpr std::string_view save_title = "Speichern";
inline constexpr FileFilter save_filter{"Pendolux Skin (*.pxk)", "*.pxk"};

// Notices, as title and text.
struct Notice {
    const char* title;
    const char* text;
};
inline constexpr Notice no_skin_notice{"Fehler", "Sie m\xFCssen zuerst einen Skin laden"};
inline constexpr Notice wrong_picture_size_notice{"Info",
                                                  "Die Grafik muss in einer Aufl\xF6sung von 100x100 Pixel vorliegen"};
inline constexpr Notice save_failed_notice{"Error", "Konnte nicht speichern"};

}  // namespace pendolux::skin_dialog_text
