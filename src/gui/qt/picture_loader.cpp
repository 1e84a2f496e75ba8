/*
 * Turns picture bytes into 32-bit ARGB QImages. load_picture_bytes asks picture_decoders_for which
 * decoders fit the bytes, tries them in that order and returns the first image one of them makes.
 * Bitmaps and icons go through Qt's reader pinned to one format, with sides outside
 * 1..max_picture_side refused; PNGs go through decode_png, whose pixels are then copied into a
 * QImage row by row.
 */
#include "gui/qt/picture_loader.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>

#include "assets/embedded_assets.h"
#include "core/skins/picture.h"
#include "core/skins/picture_file.h"
#include "core/skins/picture_kind.h"
#include "core/skins/png_decode.h"

namespace pendolux::gui {
namespace {

bool acceptable_size(const QSize& size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= max_picture_side &&
           size.height() <= max_picture_side;
}

QImage to_qimage(const Picture& picture) {
    // A null QImage here means Qt could not make the image; it is returned as it is and read_png
    // tests for it.
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    if (image.isNull()) return image;
    const auto width = static_cast<std::size_t>(picture.width);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The source is packed with width words per row, so row y starts at y * width. Each word
        // is copied unchanged as one QRgb.
        const std::uint32_t* source = picture.pixels.data() + static_cast<std::size_t>(y) * width;
        std::copy(source, source + width, line);
    }
    return image;
}

// Qt's reader for exactly the named format: no guessing from content or name.
// The announced size is checked before any pixel memory is allocated.
std::optional<QImage> read_with_qt(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead()) return std::nullopt;
    // Bitmap headers give a negative height for top-down rows.
    if (reader.supportsOption(QImageIOHandler::Size)) {
        const QSize announced = reader.size();
        // For example, an announced height of -300 becomes 300. A height below -max_picture_side
        // becomes 0, which acceptable_size refuses, so std::abs never sees the most negative int.
        const int height = announced.height() >= -max_picture_side ? std::abs(announced.height()) : 0;
        if (!acceptable_size({announced.width(), height})) return std::nullopt;
    }
    QImage image;
    // The real image is checked again, because readers without the Size option reach this point
    // with no check on their size.
    if (!reader.read(&image) || image.isNull() || !acceptable_size(image.size())) return std::nullopt;
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) return std::nullopt;
    return argb;
}

std::optional<QImage> read_png(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto picture = decode_png({data, static_cast<std::size_t>(bytes.size())});
    if (!picture) return std::nullopt;
    QImage image = to_qimage(*picture);
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace

std::optional<QImage> load_picture_bytes(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // A decoder that fails leaves image empty and the next one is tried; when none is left the
    // result is nullopt.
    for (const PictureDecoder decoder : picture_decoders_for({data, static_cast<std::size_t>(bytes.size())})) {
        std::optional<QImage> image;
        switch (decoder) {
        case PictureDecoder::windows_bitmap: image = read_with_qt(bytes, "bmp"); break;
        case PictureDecoder::icon: image = read_with_qt(bytes, "ico"); break;
        case PictureDecoder::png: image = read_png(bytes); break;
        }
        if (image) return image;
    }
    return std::nullopt;
}

std::optional<QImage> load_picture_file(const std::string& path) {
    const auto bytes = read_picture_file(path);
    if (!bytes) return std::nullopt;
    return load_picture_bytes(
        QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())));
}

QImage builtin_skin_picture() {
    // A built-in picture that does not decode gives a null QImage, not an empty optional.
    const auto picture = decode_png(assets::builtin_skin());
    return picture ? to_qimage(*picture) : QImage();
}

}  // namespace pendolux::gui
