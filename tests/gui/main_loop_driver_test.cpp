// The main loop's passes as the front end runs them: when they wake, and what
// the tray icon's activations mean.
#include "gui/qt/main_loop_driver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QStyleHints>
#include <QSystemTrayIcon>

#include <memory>
#include <vector>

#include "core/app/meter_box_watch.h"
#include "core/config/program_state.h"
#include "gui/qt/meter_window.h"
#include "platform/fake/fake_platform.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace pendolux::gui {
namespace {

// Lets the event loop run for a while (the pass timer's period is 25 ms).
void run_events_for(int ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

class MainLoopDriverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::qt_application(); }
    void SetUp() override {
        fake_platform::reset();
        set_data_folder(temp_.folder());
        config() = ConfigRecord{};
        config().window_x = 120;
        config().window_y = 80;
        fake_platform::set_pointer(900, 900);
        meter_ = std::make_unique<MeterWindow>();
        meter_->show();
        menu_ = std::make_unique<QMenu>();
        tray_ = std::make_unique<QSystemTrayIcon>();
        driver_ = std::make_unique<MainLoopDriver>(meter_.get(), tray_.get(), menu_.get());
        set_meter_box_wake([] { wake_main_loop(); });
    }
    void TearDown() override { set_meter_box_wake(nullptr); }

    test::TempFolder temp_;
    std::unique_ptr<MeterWindow> meter_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<MainLoopDriver> driver_;
};

// The position is stored while the pointer rests in the box, also where the
// pointer came in over the tile's left column or a cut-off corner, which
// gives the tile no event inside the box.
TEST_F(MainLoopDriverTest, PointerRestingInTheBoxStoresThePositionWhereverItCameIn) {
    const struct {
        const char* way_in;
        int first_x, first_y;  // where the tile's window first sees the pointer
        int rest_x, rest_y;    // where it comes to rest, inside the box
    } cases[] = {
        {"left column", 120, 130, 160, 130},
        {"top row", 170, 80, 170, 120},
        {"cut-off corner", 900, 900, 122, 82},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way_in);
        config().window_x = config().window_y = 0;
        fake_platform::set_pointer(c.first_x, c.first_y);
        driver_->wake();
        run_events_for(100);  // one pass: not in the box, the passes stop
        EXPECT_EQ(config().window_x, 0);
        fake_platform::set_pointer(c.rest_x, c.rest_y);
        meter_box_pointer_read(c.rest_x, c.rest_y);  // the sampler's reading
        run_events_for(100);
        EXPECT_EQ(config().window_x, 120);
        EXPECT_EQ(config().window_y, 80);
        fake_platform::set_pointer(900, 900);
        run_events_for(60);
    }
}

// StatusNotifierItem hosts report each click as an activation and never a
// double-click; two activations within the double-click time are one.
TEST_F(MainLoopDriverTest, TrayActivationsToggleTheMeterLikeADoubleClick) {
    const struct {
        const char* hosts;
        std::vector<QSystemTrayIcon::ActivationReason> reasons;
        bool hidden_after;
    } cases[] = {
        {"XEmbed double-click", {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}, true},
        {"two activations", {QSystemTrayIcon::Trigger, QSystemTrayIcon::Trigger}, true},
        {"one activation", {QSystemTrayIcon::Trigger}, false},
        {"three activations", {QSystemTrayIcon::Trigger, QSystemTrayIcon::Trigger, QSystemTrayIcon::Trigger}, true},
        {"middle click", {QSystemTrayIcon::MiddleClick, QSystemTrayIcon::MiddleClick}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hosts);
        for (const auto reason : c.reasons) emit tray_->activated(reason);
        run_events_for(250);
        EXPECT_EQ(driver_->state().meter_hidden, c.hidden_after);
        EXPECT_EQ(meter_->isVisible(), !c.hidden_after);
        if (driver_->state().meter_hidden) {
            emit tray_->activated(QSystemTrayIcon::DoubleClick);
            run_events_for(100);
        }
        run_events_for(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    }
}

}  // namespace
}  // namespace pendolux::gui
