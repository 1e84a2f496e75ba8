#pragma once
// The one owner of the meter's face: the image, what it shows, and which of
// its rows the window still lacks. Two ways in: the sampler's report of new
// totals and the GUI thread's redraw. Neither holds the lock while a write to
// the display may wait, so a report never waits for the display.
#include <QImage>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "core/config/config_record.h"
#include "core/display/face_changes.h"
#include "gui/qt/face_value_rows.h"

namespace pendolux::gui {

struct FaceLook {
    ColorTriple text, result;
    std::shared_ptr<const QImage> picture;
};

class FacePresenter {
public:
    // direct: the face goes straight to the native window (platform::show_pixels);
    // otherwise the toolkit paints it. ask_gui_redraw is called from any thread
    // when the GUI thread has to finish what a report could not.
    FacePresenter(bool direct, std::function<void()> ask_gui_redraw);

    bool direct() const { return direct_; }

    // GUI thread: the native window that shows the face now, 0 while none is
    // shown. Told on every show, hide and re-creation of the window; a new
    // window gets the whole face.
    void set_window(std::uintptr_t window);

    // GUI thread: draws what changed. Direct: sends it to the window, waiting
    // for the display if it must, and returns nothing; otherwise returns the
    // changed area for the toolkit to paint.
    QRegion redraw_from_gui(const FaceLook& look);

    // Sampler thread: the totals changed. Draws and sends without waiting;
    // whatever cannot go now is left to the GUI thread. Without a direct
    // window it only asks the GUI thread.
    void totals_changed();

    // GUI thread: the window lost what it showed (exposed); all of it goes again.
    void window_exposed();

    // A copy of the face as drawn last (cheap: shared until the next drawing).
    QImage face() const;

private:
    // Under lock_: brings the face up to date with the totals and look_.
    void draw_changes();
    // Under lock_: the rows the window lacks, marked as sent.
    QRegion take_unsent_rows();
    void prepare_thread_for_drawing();

    const bool direct_;
    const std::function<void()> ask_gui_redraw_;
    mutable std::mutex lock_;
    FaceLook look_;
    ShownFace shown_;
    QImage face_image_;
    FaceValueRows value_rows_;  // draws face_image_ and knows what it holds
    QImage sent_face_;          // the face as the window has it (or will, once a write ends)
    std::uintptr_t window_ = 0;
    bool gui_writing_ = false;   // the GUI thread writes outside the lock
    bool left_for_gui_ = false;  // a report drew while the GUI thread wrote
};

}  // namespace pendolux::gui
