/*
 * Builds the Wayland notice from the platform's input coverage and decides whether to show it. The
 * missing sources are listed once, and that list goes into both the tray tip and the gaps text.
 * The gaps then gain the reasons, and the text puts any "helper started" line ahead of them. Only
 * the gaps are compared with notice.dat, so a notice that merely reports a freshly started helper
 * (empty gaps) is shown every time.
 */
#include "core/app/input_notice.h"

#include <array>
#include <string_view>

#include "core/app/shell_texts.h"
#include "core/config/program_state.h"
#include "platform/files.h"

namespace pendolux {
namespace {

using Coverage = platform::InputCoverage;

// Chooses why distance is missing. Either there is no compositor source at all, or a helper runs
// but is not heard, which is blamed on the session bus. Otherwise the GNOME or KWin helper's own
// state decides.
std::string_view distance_reason(const Coverage& c) {
    using Helper = Coverage::PositionHelper;
    using State = Coverage::HelperState;
    if (c.helper == Helper::no_compositor_source) return shell_text::wayland_no_position_source;
    const bool runs = c.helper_state == State::running || c.helper_state == State::started_now;
    if (runs) return shell_text::wayland_no_session_bus;
    if (c.helper == Helper::gnome_extension) {
        if (c.helper_state == State::after_next_login) return shell_text::wayland_gnome_after_login;
        if (c.helper_state == State::switched_off) return shell_text::wayland_gnome_switched_off;
        return shell_text::wayland_gnome_missing;
    }
    if (c.helper_state == State::switched_off) return shell_text::wayland_kwin_switched_off;
    return shell_text::wayland_kwin_missing;
}

void add_listed(std::string& list, std::string_view item) {
    if (!list.empty()) list += ", ";
    list += item;
}

constexpr std::string_view notice_file = "notice.dat";
// Reads of notice.dat stop at this many bytes, so longer gaps never compare equal and such a
// notice comes every time.
constexpr std::size_t longest_remembered = 4096;

}  // namespace

InputNotice input_notice(const Coverage& c) {
    InputNotice notice;
    // Outside Wayland nothing is reported: all three fields stay empty.
    if (!c.wayland) return notice;
    std::string missing;
    if (!c.distance) add_listed(missing, shell_text::wayland_distance);
    if (!c.keystrokes) add_listed(missing, shell_text::wayland_keystrokes);
    if (!c.clicks) add_listed(missing, shell_text::wayland_clicks);
    // With distance and clicks missing, the list is "<distance>, <clicks>". The gaps then hold the
    // intro, the list and a full stop, followed by the distance reason, the keys-and-clicks
    // paragraph and the X11 hint, each two line ends apart.
    if (!missing.empty()) {
        notice.tip = std::string(shell_text::wayland_tip_prefix) + missing;
        notice.gaps = std::string(shell_text::wayland_intro) + " " + missing + ".";
        if (!c.distance) notice.gaps += std::string("\n\n") += distance_reason(c);
        if (!c.keystrokes || !c.clicks)
            notice.gaps += std::string("\n\n") +=
                c.counts_refused ? shell_text::wayland_keys_and_clicks_refused : shell_text::wayland_keys_and_clicks;
        notice.gaps += std::string("\n\n") += shell_text::wayland_x11_hint;
    }
    std::string started;
    if (c.helper_state == Coverage::HelperState::started_now) {
        if (c.helper == Coverage::PositionHelper::gnome_extension) started = shell_text::wayland_gnome_started;
        if (c.helper == Coverage::PositionHelper::kwin_script) started = shell_text::wayland_kwin_started;
    }
    notice.text = started;
    if (!started.empty() && !notice.gaps.empty()) notice.text += "\n\n";
    notice.text += notice.gaps;
    return notice;
}

bool input_notice_due(const InputNotice& notice) {
    if (notice.text.empty()) return false;
    const std::string path = data_file_path(notice_file);
    std::array<char, longest_remembered> shown{};
    std::size_t length = 0;
    if (platform::File file = platform::open_for_reading(path))
        length = platform::read_from(file, shown.data(), shown.size());
    if (std::string_view(shown.data(), length) == notice.gaps && !notice.gaps.empty()) return false;
    // Remembered before it is shown: a failed write means it may come again, nothing worse.
    if (platform::File file = platform::create_for_writing(path))
        platform::write_to(file, notice.gaps.data(), notice.gaps.size());
    return true;
}

}  // namespace pendolux
