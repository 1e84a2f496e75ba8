// What start-up sets up in the front end: the skin picture it keeps, and
// Qt's own settings kept off the disk.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QFileDialog>
#include <filesystem>

#include "gui/qt/qt_settings_file.h"
#include "gui/qt/skin_picture.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace pendolux::gui {
namespace {

TEST(StartUp, OnlyTheDrawnPartOfASkinPictureIsKept) {
    const struct {
        int width, height;
        int kept_width, kept_height;
    } cases[] = {{4096, 4096, 100, 100}, {100, 100, 100, 100}, {40, 30, 40, 30}, {300, 20, 100, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        QImage picture(c.width, c.height, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(std::min(c.width, 100) - 1, std::min(c.height, 100) - 1, qRgb(0, 255, 0));
        const QImage kept = face_part(picture);
        EXPECT_EQ(kept.size(), QSize(c.kept_width, c.kept_height));
        EXPECT_EQ(kept.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(kept.pixel(c.kept_width - 1, c.kept_height - 1), qRgb(0, 255, 0));
        EXPECT_LE(kept.sizeInBytes(), 100 * 100 * 4);  // not a view into the large picture
    }
}

TEST(StartUp, QtWritesNoSettingsFileOfItsOwn) {
    test::TempFolder home;
    ::setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
    ::setenv("HOME", home.path().c_str(), 1);
    test::qt_application();
    keep_qt_settings_off_disk();
    {
        QFileDialog dialog(nullptr, QStringLiteral("Skin laden"), QString::fromStdString(home.path()));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QApplication::processEvents();
    }  // the file dialog saves its history as it goes
    QApplication::processEvents();
    std::error_code ignored;
    EXPECT_FALSE(std::filesystem::exists(home.file("config"), ignored));
    EXPECT_FALSE(std::filesystem::exists(home.file(".config/QtProject.conf"), ignored));
}

}  // namespace
}  // namespace pendolux::gui
