// The "Einstellungen" window offscreen: what it shows, what its controls do.
#include "gui/qt/settings_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/measure/display_size.h"
#include "core/settings/settings_layout.h"
#include "gui/qt/dialog_font.h"
#include "gui/qt/dialog_launchers.h"
#include "gui/qt/meter_window.h"
#include "platform/fake/fake_platform.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace pendolux::gui {
namespace {

// Builds a record from the first-start defaults for a 1280 x 1024 screen, turns logging on and
// sets the monitor fields; unit and ratio parts go through signed-byte casts because the record
// holds them as signed bytes.
ConfigRecord record_with(double diagonal, int in_inches, int aspect_x, int aspect_y) {
    ConfigRecord record;
    apply_first_start_defaults(record, 1280, 1024);
    record.logging = 1;
    record.diagonal = diagonal;
    record.diagonal_in_inches = static_cast<std::int8_t>(in_inches);
    record.aspect_x = static_cast<std::int8_t>(aspect_x);
    record.aspect_y = static_cast<std::int8_t>(aspect_y);
    return record;
}

// Each test gets a fresh fake platform and a temporary folder that serves as both the executable
// folder and the data folder, so config.dat is written there. The display is fixed at 1280 x 1024,
// which the calibration numbers below rely on.
class SettingsDialogTest : public ::testing::Test {
protected:
    // The Qt application must exist before any widget is made, so it is created once for the whole
    // suite.
    static void SetUpTestSuite() { test::qt_application(); }

    void SetUp() override {
        // The fake platform is reset before the folders are set, so no autostart entry or folder
        // is left over from an earlier test.
        fake_platform::reset();
        fake_platform::set_executable_folder(folder.folder());
        // Points the config file into the temporary folder, which is where saved_bytes reads it
        // back from.
        set_data_folder(folder.folder());
        set_display_size(1280, 1024);
        // Every test starts from a first-start record: no diagonal, the inches unit and a 0:0
        // ratio.
        config() = record_with(0.0, 1, 0, 0);
    }

    void TearDown() override {
        // Dialogs closed during a test are only scheduled for deletion. Running the deferred
        // deletions first destroys them, so the scan below finds only the dialogs that are still
        // open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting a dialog deletes its list popups, which are top-level too.
        std::vector<QPointer<SettingsDialog>> open;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<SettingsDialog*>(widget)) open.emplace_back(dialog);
        for (const auto& dialog : open) delete dialog.data();
        // The record is shared by all tests, so it is reset here and no values carry over into the
        // next test.
        config() = ConfigRecord();
    }

    // Opens one more dialog as the menu item does and returns it.
    SettingsDialog* open_dialog() {
        // Taking a snapshot of the top-level windows first tells the new dialog apart from any
        // dialog already open; TwoDialogsTheLastApplyWins opens two dialogs at once.
        std::set<QWidget*> before;
        for (QWidget* widget : QApplication::topLevelWidgets()) before.insert(widget);
        // The dialog is opened through the same launcher the menu uses, so the launcher's setup is
        // covered as well.
        open_settings_dialog();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<SettingsDialog*>(widget); dialog && !before.count(widget)) return dialog;
        // ADD_FAILURE does not stop the test; callers assert on the null that follows.
        ADD_FAILURE() << "no new settings dialog";
        return nullptr;
    }

    // Typed into the focused box of the active window, as a user types.
    static void type_into(QComboBox* box, const QString& text) {
        QWidget* window = box->window();
        window->activateWindow();
        // The box's window is made the active one first, so the focus and the key events act as
        // they would in the foreground window, even offscreen.
        QApplication::setActiveWindow(window);
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        // Select-all followed by Backspace clears whatever text the box showed, so the typed text
        // replaces it instead of being appended to it.
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        // keyClicks knows only ASCII; other characters come as key events carrying text.
        for (const QChar character : text) {
            if (character.unicode() < 0x80)
                QTest::keyClick(box->lineEdit(), character.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    // The window is gone once the deferred deletion ran.
    static bool closed(const QPointer<SettingsDialog>& dialog) {
        // Without flushing the deferred deletions, a dialog closed with WA_DeleteOnClose stays
        // alive until the event loop runs, and the pointer would not yet be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }

    // Reads config.dat whole. If the file is missing, the stream fails and the vector comes back
    // empty.
    std::vector<std::uint8_t> saved_bytes() const {
        std::ifstream in(folder.file("config.dat"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test::TempFolder folder;
};

TEST_F(SettingsDialogTest, OpensWithTheRecordsValues) {
    const struct {
        const char* name;
        ConfigRecord record;
        bool inches;
        const char* diagonal_text;
        const char* aspect_text;
    } cases[] = {
        {"first start", record_with(0.0, 1, 0, 0), true, "0.00", "0:0"},
        {"22 inches 16:10", record_with(22.0, 1, 16, 10), true, "22.0", "16:10"},
        {"1234.5 inches", record_with(1234.5, 1, 4, 3), true, "1234", "4:3"},
        {"54.9 cm", record_with(54.9, 0, 16, 9), false, "54.9", "16:9"},
    };
    // A new dialog is opened for each case, after the record is set, because the dialog reads the
    // global record when it opens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config() = c.record;
        SettingsDialog* dialog = open_dialog();
        ASSERT_NE(dialog, nullptr);
        // These three flags come from the first-start defaults plus the logging switch set in
        // record_with, so they are the same in every case.
        EXPECT_TRUE(dialog->always_on_top_box()->isChecked());
        EXPECT_FALSE(dialog->autostart_box()->isChecked());
        EXPECT_TRUE(dialog->logging_box()->isChecked());
        EXPECT_EQ(dialog->inches_option()->isChecked(), c.inches);
        EXPECT_EQ(dialog->centimetres_option()->isChecked(), !c.inches);
        QComboBox* shown = c.inches ? dialog->inch_box() : dialog->centimetre_box();
        QComboBox* hidden = c.inches ? dialog->centimetre_box() : dialog->inch_box();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(hidden->isVisible());
        // The diagonal is shown as a four-character text: 0 gives "0.00", 22 gives "22.0" and
        // 1234.5 gives "1234".
        EXPECT_EQ(shown->currentText(), c.diagonal_text);
        // The box of the other unit starts empty; it does not show a converted value.
        EXPECT_EQ(hidden->currentText(), "");
        EXPECT_EQ(dialog->unit_label()->text(), c.inches ? "Zoll" : "Zentimeter");
        EXPECT_EQ(dialog->aspect_box()->currentText(), c.aspect_text);
        // No preset is ever selected, even when the text matches an item: "54.9" and "16:10" are
        // both in the lists, yet the index stays -1.
        for (QComboBox* box : {dialog->inch_box(), dialog->centimetre_box(), dialog->aspect_box()})
            EXPECT_EQ(box->currentIndex(), -1);
        // Close only schedules the deletion; any dialog still left is removed in TearDown.
        dialog->close();
    }
}

TEST_F(SettingsDialogTest, WindowAndControlsAreWhereTheyBelong) {
    SettingsDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Einstellungen");
    EXPECT_EQ(dialog->size(), QSize(300, 230));
    // When the minimum size equals the maximum size, the window cannot be resized.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    // The dialog is centred on the primary screen.
    EXPECT_EQ(dialog->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    EXPECT_EQ(dialog->font(), dialog_font());

    // The order of this array must match the rows of settings_layout, because row i is checked
    // against controls[i].
    QWidget* controls[] = {dialog->options_frame(), dialog->always_on_top_box(),  dialog->autostart_box(),
                           dialog->logging_box(),   dialog->monitor_frame(),      dialog->explanation_label(),
                           dialog->inches_option(), dialog->centimetres_option(), dialog->diagonal_label(),
                           dialog->inch_box(),      dialog->centimetre_box(),     dialog->unit_label(),
                           dialog->aspect_label(),  dialog->aspect_box(),         dialog->apply_button()};
    std::vector<QWidget*> in_window, in_options, in_monitor;
    for (std::size_t i = 0; i < settings_layout.size(); ++i) {
        const ControlPlace& place = settings_layout[i];
        // The trace number is the row number counted from 1.
        SCOPED_TRACE(i + 1);
        QWidget* control = controls[i];
        // Inside a frame a control ends at the frame's inside (296 wide, 1-pixel border):
        // the explanation and the unit label reach past it.
        const int room = place.parent == ControlParent::window ? place.width : 294 - place.x;
        EXPECT_EQ(control->geometry(), QRect(place.x, place.y, std::min(place.width, room), place.height));
        if (place.parent == ControlParent::window) {
            EXPECT_EQ(control->parentWidget(), dialog);
            in_window.push_back(control);
            continue;
        }
        // Inside a frame: placed from the inside of its one-pixel border.
        QFrame* frame =
            place.parent == ControlParent::options_frame ? dialog->options_frame() : dialog->monitor_frame();
        // Controls in a frame sit on an inner widget, not on the frame itself. That widget covers
        // the frame minus its one-pixel border on each side.
        QWidget* inside = control->parentWidget();
        EXPECT_EQ(inside->parentWidget(), frame);
        EXPECT_EQ(inside->geometry(), frame->rect().adjusted(1, 1, -1, -1));
        (place.parent == ControlParent::options_frame ? in_options : in_monitor).push_back(control);
    }
    // Created in table order: children keep the order of their creation.
    const auto widget_children = [](QWidget* parent) {
        std::vector<QWidget*> list;
        // children() also returns objects that are not widgets, and only the direct widget
        // children count here, hence the cast and the parent check.
        for (QObject* child : parent->children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->parentWidget() == parent)
                list.push_back(widget);
        return list;
    };
    // Comparing against the lists built in table order checks which controls belong to each parent
    // and also the order in which they were created.
    EXPECT_EQ(widget_children(dialog), in_window);
    // The always-on-top box's parent is the inner widget of the options frame, and the inch box's
    // parent is the inner widget of the monitor frame.
    EXPECT_EQ(widget_children(dialog->always_on_top_box()->parentWidget()), in_options);
    EXPECT_EQ(widget_children(dialog->inch_box()->parentWidget()), in_monitor);

    for (QFrame* frame : {dialog->options_frame(), dialog->monitor_frame()}) {
        EXPECT_EQ(frame->frameShape(), QFrame::Box);
        EXPECT_EQ(frame->frameShadow(), QFrame::Plain);
        EXPECT_EQ(frame->lineWidth(), 1);
    }
    EXPECT_EQ(dialog->always_on_top_box()->text(), "Immer im Vordergrund");
    EXPECT_EQ(dialog->autostart_box()->text(), "Automatisch mit Windows starten");
    EXPECT_EQ(dialog->logging_box()->text(), "Protokollierung aktivieren");
    // Only the start and one word of the long explanation are checked. The word with the umlaut
    // shows that the text was decoded as UTF-8.
    EXPECT_TRUE(dialog->explanation_label()->text().startsWith(QString::fromUtf8("Um eine passende")));
    EXPECT_TRUE(dialog->explanation_label()->text().contains(QString::fromUtf8("müssen")));
    EXPECT_EQ(dialog->inches_option()->text(), "Diagonale in Zoll");
    EXPECT_EQ(dialog->centimetres_option()->text(), "Diagonale in Zentimeter");
    EXPECT_EQ(dialog->diagonal_label()->text(), "Bildschirmdiagonale:");
    EXPECT_EQ(dialog->aspect_label()->text(), QString::fromUtf8("Seitenverhältnis:"));
    EXPECT_EQ(dialog->apply_button()->text(), "Anwenden");

    const auto items = [](QComboBox* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
        return list.join(' ');
    };
    EXPECT_EQ(items(dialog->inch_box()), "7 9 13 15.4 17 19 20 21 21.6 22 24");
    EXPECT_EQ(items(dialog->centimetre_box()), "17.9 22.9 33 39.1 43.2 48.3 50.8 53.3 54.9 70");
    EXPECT_EQ(items(dialog->aspect_box()), "4:3 16:9 16:10");
    for (QComboBox* box : {dialog->inch_box(), dialog->centimetre_box(), dialog->aspect_box()}) {
        EXPECT_TRUE(box->isEditable());
        // With at least as many visible items as entries, the whole list opens without scrolling.
        EXPECT_GE(box->maxVisibleItems(), box->count());
    }
}

// What is typed is what is read: no completion to a preset, nothing added to the lists.
TEST_F(SettingsDialogTest, TypedTextStaysAsTyped) {
    SettingsDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    // The inch list holds 20, 21, 21.6, 22 and 24. A completer would turn "2" into one of these.
    type_into(dialog->inch_box(), "2");
    // By default an editable QComboBox inserts the text on Return. The count staying at 11 shows
    // that nothing was added.
    QTest::keyClick(dialog->inch_box()->lineEdit(), Qt::Key_Return);
    // "16:1" is the start of the preset "16:10", yet it stays as typed.
    type_into(dialog->aspect_box(), "16:1");
    EXPECT_EQ(dialog->inch_box()->currentText().toStdString(), "2");
    EXPECT_EQ(dialog->inch_box()->count(), 11);
    EXPECT_EQ(dialog->aspect_box()->currentText().toStdString(), "16:1");
}

// Anything typed is taken without a message and read the one way.
TEST_F(SettingsDialogTest, TypedTextsAreReadAsTheyAre) {
    // Only the leading number is read, and the rest is ignored. "21,6" stops at the comma and
    // gives 21. " 22 Zoll" and "  4:  3" skip the spaces and give 22 and 4:3. Full-width digits
    // are not digits, so they give 0. "16/10" has no colon, so y is 0. 200 in a signed byte
    // becomes -56. Three hundred sevens give 7.77...e299.
    const struct {
        QString diagonal;
        QString aspect;
        double stored_diagonal;
        int x;
        int y;
    } cases[] = {
        {"21,6", "16:10", 21.0, 16, 10},
        {QString::fromUtf8("２２"), QString::fromUtf8("１６:９"), 0.0, 0, 0},
        {" 22 Zoll", "  4:  3", 22.0, 4, 3},
        {QString::fromUtf8("Größe"), "200:100", 0.0, -56, 100},
        {QString(300, '7'), "16/10", 7.777777777777777e299, 16, 0},
        {"", "", 0.0, 0, 0},
    };
    // A new dialog is needed for each case, because Apply closes the previous one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diagonal.toStdString() + " / " + c.aspect.toStdString());
        SettingsDialog* dialog = open_dialog();
        ASSERT_NE(dialog, nullptr);
        type_into(dialog->inch_box(), c.diagonal);
        type_into(dialog->aspect_box(), c.aspect);
        QTest::mouseClick(dialog->apply_button(), Qt::LeftButton);
        // EXPECT_DOUBLE_EQ allows the 300-digit value to differ in its last bits.
        EXPECT_DOUBLE_EQ(config().diagonal, c.stored_diagonal);
        EXPECT_EQ(config().aspect_x, c.x);
        EXPECT_EQ(config().aspect_y, c.y);
    }
}

TEST_F(SettingsDialogTest, UnitSwitchKeepsWhatWasTyped) {
    config() = record_with(22.0, 1, 16, 10);
    SettingsDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    type_into(dialog->inch_box(), "24");
    // The record only holds an inch value, so the centimetre box that now shows is empty.
    QTest::mouseClick(dialog->centimetres_option(), Qt::LeftButton);
    EXPECT_FALSE(dialog->inch_box()->isVisible());
    EXPECT_TRUE(dialog->centimetre_box()->isVisible());
    EXPECT_EQ(dialog->unit_label()->text(), "Zentimeter");
    EXPECT_EQ(dialog->centimetre_box()->currentText(), "");
    type_into(dialog->centimetre_box(), "61");

    // Switching back converts nothing. Each box keeps the text typed into it.
    QTest::mouseClick(dialog->inches_option(), Qt::LeftButton);
    EXPECT_TRUE(dialog->inch_box()->isVisible());
    EXPECT_FALSE(dialog->centimetre_box()->isVisible());
    EXPECT_EQ(dialog->unit_label()->text(), "Zoll");
    EXPECT_EQ(dialog->inch_box()->currentText(), "24");
    EXPECT_EQ(dialog->centimetre_box()->currentText(), "61");
    // The two unit options exclude each other.
    EXPECT_FALSE(dialog->centimetres_option()->isChecked());
}

TEST_F(SettingsDialogTest, ApplyStoresRecalibratesSavesAndCloses) {
    SettingsDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    QPointer<SettingsDialog> watched(dialog);
    // Each click toggles a box from its first-start value: always-on-top goes from set to clear,
    // and autostart from clear to set.
    QTest::mouseClick(dialog->always_on_top_box(), Qt::LeftButton);
    QTest::mouseClick(dialog->autostart_box(), Qt::LeftButton);
    type_into(dialog->inch_box(), "22");
    type_into(dialog->aspect_box(), "16:10");
    QTest::mouseClick(dialog->apply_button(), Qt::LeftButton);

    EXPECT_TRUE(closed(watched));
    EXPECT_EQ(config().always_on_top, 0);
    EXPECT_EQ(config().autostart, 1);
    // Logging was not touched, so it keeps the value of 1 from the record.
    EXPECT_EQ(config().logging, 1);
    EXPECT_EQ(config().diagonal_in_inches, 1);
    EXPECT_EQ(config().diagonal, 22.0);
    EXPECT_EQ(config().aspect_x, 16);
    EXPECT_EQ(config().aspect_y, 10);
    // 22 in = 56 cm; one ratio step is 56 / sqrt(16^2 + 10^2) cm.
    const double unit = 56.0 / std::sqrt(356.0);
    // The 16 ratio steps span the 1280 pixels across, and the 10 steps span the 1024 pixels down.
    EXPECT_NEAR(config().cm_per_px_x, unit * 16 / 1280, 1e-12);
    EXPECT_NEAR(config().cm_per_px_y, unit * 10 / 1024, 1e-12);
    EXPECT_TRUE(fake_platform::autostart_enabled());
    // The saved file holds exactly the packed image of the record in memory.
    const auto image = pack_config(config());
    EXPECT_EQ(saved_bytes(), std::vector<std::uint8_t>(image.begin(), image.end()));
}

TEST_F(SettingsDialogTest, ApplyChangesTheMetersTopmostStateAtOnce) {
    MeterWindow meter;
    // Apply reaches the meter through this registration, so the registration is removed at the
    // end, before the meter goes out of scope.
    set_meter_window(&meter);
    // The meter starts topmost, so the first pass (false) has to change it.
    meter.apply_topmost(true);
    for (const bool topmost : {false, true}) {
        SettingsDialog* dialog = open_dialog();
        ASSERT_NE(dialog, nullptr);
        // The box shows the record as the previous pass left it, so it is clicked only when it
        // differs from the wanted state.
        if (dialog->always_on_top_box()->isChecked() != topmost)
            QTest::mouseClick(dialog->always_on_top_box(), Qt::LeftButton);
        QTest::mouseClick(dialog->apply_button(), Qt::LeftButton);
        // This is checked right after the click, without running the event loop, so the change
        // must happen at once.
        EXPECT_EQ(meter.windowFlags().testFlag(Qt::WindowStaysOnTopHint), topmost);
    }
    set_meter_window(nullptr);
}

TEST_F(SettingsDialogTest, ApplyWithoutTouchingKeepsTheShownText) {
    config() = record_with(1234.5, 1, 16, 10);
    SettingsDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->apply_button(), Qt::LeftButton);
    // 1234.5 is shown as "1234", and Apply reads the shown text, so the .5 is lost even though
    // nothing was edited.
    EXPECT_EQ(config().diagonal, 1234.0);
    EXPECT_EQ(config().aspect_x, 16);
    EXPECT_EQ(config().aspect_y, 10);
}

TEST_F(SettingsDialogTest, OtherUnitWithoutValueStoresZero) {
    config() = record_with(22.0, 1, 16, 10);
    SettingsDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    // The centimetre box is empty, so applying stores a diagonal of 0 together with the
    // centimetres unit.
    QTest::mouseClick(dialog->centimetres_option(), Qt::LeftButton);
    QTest::mouseClick(dialog->apply_button(), Qt::LeftButton);
    EXPECT_EQ(config().diagonal, 0.0);
    EXPECT_EQ(config().diagonal_in_inches, 0);

    SettingsDialog* next = open_dialog();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->centimetres_option()->isChecked());
    // A zero diagonal is shown as "0.00" in the box of the stored unit.
    EXPECT_EQ(next->centimetre_box()->currentText(), "0.00");
}

TEST_F(SettingsDialogTest, CloseBoxSavesTheRecordUnchanged) {
    config() = record_with(22.0, 1, 16, 10);
    const auto before = pack_config(config());
    SettingsDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    QPointer<SettingsDialog> watched(dialog);
    // All of these edits are dropped by the close box. The record is still saved, unchanged.
    QTest::mouseClick(dialog->autostart_box(), Qt::LeftButton);
    QTest::mouseClick(dialog->logging_box(), Qt::LeftButton);
    type_into(dialog->inch_box(), "30");
    type_into(dialog->aspect_box(), "4:3");
    dialog->close();

    EXPECT_TRUE(closed(watched));
    EXPECT_EQ(pack_config(config()), before);
    EXPECT_EQ(saved_bytes(), std::vector<std::uint8_t>(before.begin(), before.end()));
    // The autostart click did not register anything with the platform.
    EXPECT_FALSE(fake_platform::autostart_enabled());
}

TEST_F(SettingsDialogTest, TwoDialogsTheLastApplyWins) {
    config() = record_with(22.0, 1, 16, 10);
    SettingsDialog* first = open_dialog();
    SettingsDialog* second = open_dialog();
    ASSERT_TRUE(first && second && first != second);

    type_into(first->inch_box(), "24");
    type_into(first->aspect_box(), "16:9");
    QTest::mouseClick(second->centimetres_option(), Qt::LeftButton);
    type_into(second->centimetre_box(), "61");
    type_into(second->aspect_box(), "4:3");
    // The second dialog's unit switch and logging click do not reach the first dialog.
    QTest::mouseClick(second->logging_box(), Qt::LeftButton);
    // The first dialog still shows what it showed when it opened.
    EXPECT_TRUE(first->inches_option()->isChecked());

    QTest::mouseClick(second->apply_button(), Qt::LeftButton);
    EXPECT_EQ(config().diagonal, 61.0);
    EXPECT_EQ(config().logging, 0);
    // The first dialog writes every field from its own controls, so it overwrites the second
    // dialog's values, including logging, which goes back to 1.
    QTest::mouseClick(first->apply_button(), Qt::LeftButton);
    EXPECT_EQ(config().diagonal, 24.0);
    EXPECT_EQ(config().diagonal_in_inches, 1);
    EXPECT_EQ(config().aspect_x, 16);
    EXPECT_EQ(config().aspect_y, 9);
    EXPECT_EQ(config().logging, 1);
}

}  // namespace
}  // namespace pendolux::gui
