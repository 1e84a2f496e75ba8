#include "gui/qt/face_presenter.h"

#include <utility>

#include "core/config/program_state.h"
#include "core/display/value_text.h"
#include "gui/qt/face_drawing.h"
#include "platform/native_window.h"
#include "platform/platform.h"

namespace pendolux::gui {
namespace {

// The rows in which `now` differs from `before`, which is brought up to date;
// all of them when `before` is empty. Sending only those rows keeps a redraw
// of one or two changed values small.
QRegion changed_rows(const QImage& now, QImage& before) {
    if (before.size() != now.size() || before.format() != now.format() || now.depth() != 32) {
        before = now.copy();
        return QRegion(now.rect());
    }
    QRegion changed;
    const auto* now_pixels = reinterpret_cast<const std::uint32_t*>(now.constBits());
    auto* before_pixels = reinterpret_cast<std::uint32_t*>(before.bits());
    for (const RowRun& run : pendolux::changed_rows(now_pixels, before_pixels, now.bytesPerLine() / 4, now.height()))
        changed += QRect(0, run.first, now.width(), run.count);
    return changed;
}

// False when the display did not take all of it without waiting.
bool send_rows(std::uintptr_t window, const QImage& face, const QRegion& region, bool may_wait) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(face.constBits());
    const int row_pixels = static_cast<int>(face.bytesPerLine() / 4);
    for (const QRect& rect : region) {
        const QRect area = rect & face.rect();
        if (area.isEmpty()) continue;
        if (!platform::show_pixels(window, area.x(), area.y(), area.width(), area.height(),
                                   pixels + area.y() * row_pixels + area.x(), row_pixels, may_wait))
            return false;
    }
    return true;
}

}  // namespace

FacePresenter::FacePresenter(bool direct, std::function<void()> ask_gui_redraw)
    : direct_(direct), ask_gui_redraw_(std::move(ask_gui_redraw)), face_image_(make_face_image()) {}

void FacePresenter::draw_changes() {
    const ConfigRecord& record = config();
    const ShownFace now = face_to_show(record, look_.text, look_.result, look_.picture.get());
    if (now == shown_) return;
    shown_ = now;
    value_rows_.draw(
        face_image_, look_.picture.get(), now.text, now.result,
        {distance_value_text(now.distance), count_value_text(now.clicks), count_value_text(now.keystrokes)},
        now.paused);
}

QRegion FacePresenter::take_unsent_rows() { return changed_rows(face_image_, sent_face_); }

void FacePresenter::set_window(std::uintptr_t window) {
    std::lock_guard guard(lock_);
    if (window == window_) return;
    window_ = window;
    sent_face_ = QImage();  // a new window has nothing of the face yet
}

void FacePresenter::window_exposed() {
    std::lock_guard guard(lock_);
    sent_face_ = QImage();
}

QRegion FacePresenter::redraw_from_gui(const FaceLook& look) {
    std::unique_lock guard(lock_);
    // Colours and picture are the GUI thread's; they reach the face here.
    look_ = look;
    draw_changes();
    if (!direct_) return changed_rows(face_image_, sent_face_);
    // A write that may wait goes out without the lock: a report meanwhile
    // draws the next face and leaves the sending of it to this loop.
    for (;;) {
        const QRegion rows = window_ != 0 ? take_unsent_rows() : QRegion();
        if (rows.isEmpty()) return {};
        const QImage snapshot = face_image_;  // shared; the next drawing detaches
        const std::uintptr_t window = window_;
        gui_writing_ = true;
        left_for_gui_ = false;
        guard.unlock();
        send_rows(window, snapshot, rows, true);
        guard.lock();
        gui_writing_ = false;
        if (!left_for_gui_) return {};
    }
}

void FacePresenter::prepare_thread_for_drawing() {
    // The first drawing on a thread loads its fonts and glyphs, which takes
    // long enough to hold up the sampler's next polls: done on its first
    // report, which comes before it counts anything, on a scratch face.
    thread_local const bool prepared = [this] {
        QImage scratch = make_face_image();
        const ValueTexts samples{"0123456789", "-1.234,56 m", "78,9 km cm"};
        draw_face(scratch, nullptr, look_.text, look_.result, samples[0], samples[1], samples[2]);
        for (std::size_t row = 0; row < samples.size(); ++row) (void)value_text_band(row, samples[row]);
        return true;
    }();
    (void)prepared;
}

void FacePresenter::totals_changed() {
    if (!direct_) {
        ask_gui_redraw_();
        return;
    }
    // Drawn and sent by the reporting thread itself: the GUI thread does not
    // wake for a change of the totals.
    std::lock_guard guard(lock_);
    prepare_thread_for_drawing();
    draw_changes();
    if (window_ == 0) return;
    if (gui_writing_) {
        left_for_gui_ = true;
        return;
    }
    const QRegion rows = take_unsent_rows();
    if (rows.isEmpty()) return;
    // The sampler never waits for the display: while it takes nothing, the
    // GUI thread sends the whole face once it can.
    if (!send_rows(window_, face_image_, rows, false)) {
        sent_face_ = QImage();
        ask_gui_redraw_();
    }
}

QImage FacePresenter::face() const {
    std::lock_guard guard(lock_);
    return face_image_;
}

}  // namespace pendolux::gui
