// Every text of every dialog fits the fixed place of its control: the
// dialogs' places were made for an 8 pt Arial-metric font.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <string>

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "gui/qt/settings_dialog.h"
#include "gui/qt/skin_chooser_dialog.h"
#include "gui/qt/skin_creator_dialog.h"
#include "platform/fake/fake_platform.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

// fontconfig keeps a cache for the life of the process; LeakSanitizer would
// report it at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace pendolux::gui {
namespace {

// Checks each text control of the dialog; returns how many it checked.
int expect_texts_fit(QWidget* dialog) {
    int checked = 0;
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        const QFontMetrics metrics(control->font());
        const QRect place = control->geometry();
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
            SCOPED_TRACE(label->text().toStdString() + " in " + QFontInfo(control->font()).family().toStdString() +
                         " " + std::to_string(QFontInfo(control->font()).pixelSize()) + " px");
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(place.width()), place.height());
            } else {
                EXPECT_LE(metrics.horizontalAdvance(label->text()), place.width());
                EXPECT_LE(metrics.height(), place.height());
            }
            ++checked;
        } else if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty()) {
            SCOPED_TRACE(button->text().toStdString());
            if (qobject_cast<QPushButton*>(control)) {
                // The caption inside the button's frame.
                EXPECT_LE(metrics.horizontalAdvance(button->text()) + 8, place.width());
            } else {
                // Check box and option button: indicator, gap and caption.
                EXPECT_LE(button->sizeHint().width(), place.width());
            }
            EXPECT_LE(metrics.height(), place.height());
            ++checked;
        }
    }
    return checked;
}

class DialogTextFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::qt_application(); }
    void SetUp() override {
        fake_platform::reset();
        set_data_folder(temp_.folder());
        config() = ConfigRecord{};
        apply_first_start_defaults(config(), 1280, 1024);
    }
    test::TempFolder temp_;
};

TEST_F(DialogTextFitTest, EveryTextOfEveryDialogFitsItsControl) {
    const std::pair<const char*, std::function<QWidget*()>> dialogs[] = {
        {"Einstellungen", [] { return new SettingsDialog(); }},
        {"Skin laden", [] { return new SkinChooserDialog(); }},
        {"Skin erstellen", [] { return new SkinCreatorDialog(); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> dialog(make());
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        EXPECT_GE(expect_texts_fit(dialog.get()), 3);
    }
}

}  // namespace
}  // namespace pendolux::gui
