// Makes what an installed Pendolux brings besides its binaries, deterministically:
//   icons/NxN/pendolux.png  the program's icon (the tray icon's design: a light
//                           blue "P" on a square shading from dark grey to black)
//                           at every size the desktop asks for
//   skins/NAME.pxk          the skins that come with the program
// Usage: make_package_assets OUTPUT_FOLDER
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/skins/skin_file.h"

namespace {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

using Image = std::vector<Rgba>;  // square, rows top to bottom

bool write_png(const std::string& path, const Image& pixels, int size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels[static_cast<std::size_t>(y * size)]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Coverage of a pixel by a square with rounded corners, from 4 x 4 samples,
// so that large icons get smooth corners.
double rounded_square_coverage(int x, int y, int size, double radius) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const double px = x + (sx + 0.5) / 4.0;
            const double py = y + (sy + 0.5) / 4.0;
            const double cx = std::clamp(px, radius, size - radius);
            const double cy = std::clamp(py, radius, size - radius);
            if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius) ++inside;
        }
    }
    return inside / 16.0;
}

// The tray icon drawn on a 16-cell grid at any size: the letter stays as
// blocky as the 16 x 16 original, the shading and corners are smooth.
Image program_icon(int size) {
    static const char* const letter[] = {
        "######.", "#######", "##...##", "##...##", "#######", "######.", "##.....", "##.....", "##.....", "##.....",
    };
    Image pixels(static_cast<std::size_t>(size * size));
    const double cell = size / 16.0;
    const double radius = size <= 16 ? 1.0 : size * 0.09;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba& p = pixels[static_cast<std::size_t>(y * size + x)];
            const auto grey = static_cast<std::uint8_t>(std::lround(70.0 - 70.0 * y / (size - 1)));
            p = {grey, grey, grey, 255};
            const int lx = static_cast<int>((x + 0.5) / cell) - 5;
            const int ly = static_cast<int>((y + 0.5) / cell) - 3;
            if (lx >= 0 && lx < 7 && ly >= 0 && ly < 10 && letter[ly][lx] == '#') p = {5, 130, 185, 255};
            p.a = static_cast<std::uint8_t>(std::lround(255.0 * rounded_square_coverage(x, y, size, radius)));
            if (p.a == 0) p = {0, 0, 0, 0};
        }
    }
    return pixels;
}

std::uint32_t next_random(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

struct SkinDesign {
    const char* name;
    Rgba top_left;
    Rgba bottom_right;
    int grain;  // +- this much per channel
    pendolux::ColorTriple text;
    pendolux::ColorTriple result;
};

// A 100 x 100 face shading from one colour to another, with grain and the
// built-in skin's rounded corners.
Image skin_picture(const SkinDesign& design, std::uint32_t seed) {
    constexpr int size = 100;
    Image pixels(size * size);
    std::uint32_t state = seed;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double t = (x + y) / (2.0 * (size - 1));
            const int noise =
                static_cast<int>(next_random(state) % static_cast<std::uint32_t>(2 * design.grain + 1)) - design.grain;
            auto mix = [&](std::uint8_t a, std::uint8_t b) {
                const long value = std::lround(a + (b - a) * t) + noise;
                return static_cast<std::uint8_t>(std::clamp(value, 0L, 255L));
            };
            Rgba& p = pixels[static_cast<std::size_t>(y * size + x)];
            p = {mix(design.top_left.r, design.bottom_right.r), mix(design.top_left.g, design.bottom_right.g),
                 mix(design.top_left.b, design.bottom_right.b), 255};
            if (rounded_square_coverage(x, y, size, 14.3) < 0.5) p = {0, 0, 0, 0};
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = argv[1];
    std::error_code failure;

    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const fs::path folder = out / "icons" / (std::to_string(size) + "x" + std::to_string(size));
        fs::create_directories(folder, failure);
        if (failure || !write_png((folder / "pendolux.png").string(), program_icon(size), size)) {
            std::fprintf(stderr, "cannot write the %d px icon into %s\n", size, folder.c_str());
            return 1;
        }
    }

    const SkinDesign designs[] = {
        {"Eis", {228, 240, 247, 255}, {178, 204, 224, 255}, 3, {60, 72, 86}, {0, 90, 160}},
        {"Nacht", {28, 38, 72, 255}, {6, 8, 22, 255}, 6, {150, 160, 190}, {255, 196, 60}},
        {"Papier", {244, 236, 216, 255}, {222, 206, 172, 255}, 5, {110, 90, 60}, {170, 40, 30}},
    };
    const fs::path skins = out / "skins";
    const fs::path pictures = out / "skin-pictures";
    fs::create_directories(skins, failure);
    fs::create_directories(pictures, failure);
    std::uint32_t seed = 20100101u;
    for (const SkinDesign& design : designs) {
        const std::string picture = (pictures / (std::string(design.name) + ".png")).string();
        const std::string skin = (skins / (std::string(design.name) + ".pxk")).string();
        if (!write_png(picture, skin_picture(design, seed++), 100) ||
            !pendolux::write_skin_file(skin, picture, design.text, design.result)) {
            std::fprintf(stderr, "cannot write the skin %s\n", skin.c_str());
            return 1;
        }
    }
    return 0;
}
