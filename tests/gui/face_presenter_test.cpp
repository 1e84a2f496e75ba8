// The meter's face presenter: a report of new totals never waits for the
// display, even while the GUI thread's write to it is stalled, and the window
// ends up with the latest face.
#include "gui/qt/face_presenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "core/config/program_state.h"
#include "platform/fake/fake_platform.h"
#include "support/qt_application.h"

namespace pendolux::gui {
namespace {

constexpr std::uintptr_t window = 42;

// The window's content after every put so far (black where nothing came).
QImage window_content(QImage content = {}) {
    if (content.isNull()) {
        content = QImage(100, 100, QImage::Format_RGB32);
        content.fill(Qt::black);
    }
    for (const auto& shown : fake_platform::take_shown_pixels()) {
        EXPECT_EQ(shown.window, window);
        for (int row = 0; row < shown.height; ++row)
            for (int column = 0; column < shown.width; ++column)
                content.setPixel(shown.x + column, shown.y + row,
                                 shown.pixels[static_cast<std::size_t>(row * shown.width + column)]);
    }
    return content;
}

class FacePresenterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::qt_application(); }
    void SetUp() override {
        fake_platform::reset();
        config() = ConfigRecord{};
        config().result_color = {0, 140, 200};
        config().text_color = {100, 100, 100};
    }
    FaceLook look() const { return {config().text_color, config().result_color, nullptr}; }
};

TEST_F(FacePresenterTest, AReportDoesNotWaitForAStalledWriteAndTheLatestFaceArrives) {
    std::atomic<int> gui_asked{0};
    FacePresenter presenter(true, [&gui_asked] { ++gui_asked; });
    presenter.set_window(window);
    presenter.redraw_from_gui(look());
    QImage content = window_content();
    EXPECT_EQ(content, presenter.face().convertToFormat(QImage::Format_RGB32));

    // The GUI thread's next write stalls in the display.
    fake_platform::set_display_stalled(true);
    config().keystrokes = 11;
    std::thread gui([&] { presenter.redraw_from_gui(look()); });
    for (int i = 0; i < 5000 && fake_platform::stalled_puts() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(fake_platform::stalled_puts(), 1);

    // Meanwhile the sampler reports new totals: it draws and returns.
    config().clicks = 1234;
    auto report = std::async(std::launch::async, [&] { presenter.totals_changed(); });
    const bool returned = report.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    fake_platform::set_display_stalled(false);
    gui.join();
    report.get();
    EXPECT_TRUE(returned) << "the report waited for the display";

    // The GUI thread's write sends what the report drew as well.
    content = window_content(content);
    EXPECT_EQ(content, presenter.face().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(gui_asked.load(), 0);
}

TEST_F(FacePresenterTest, ANewWindowGetsTheWholeFaceAndNoneGoesWhileHidden) {
    FacePresenter presenter(true, [] {});
    presenter.set_window(window);
    presenter.redraw_from_gui(look());
    window_content();
    presenter.set_window(0);
    config().clicks = 5;
    presenter.totals_changed();
    presenter.redraw_from_gui(look());
    EXPECT_TRUE(fake_platform::take_shown_pixels().empty());

    presenter.set_window(window);  // as after a re-creation: all of it again
    presenter.redraw_from_gui(look());
    EXPECT_EQ(window_content(), presenter.face().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace pendolux::gui
