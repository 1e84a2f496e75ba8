// What the gadget says on a Wayland session about what it does not count,
// and that it says it once per situation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/input_notice.h"
#include "core/config/program_state.h"
#include "support/temp_folder.h"

namespace pendolux {
namespace {

using Coverage = platform::InputCoverage;
using Helper = Coverage::PositionHelper;
using State = Coverage::HelperState;

// Builds a Wayland coverage in which keys and clicks are not counted, so only distance, the
// position helper and its state vary.
Coverage wayland(bool distance, Helper helper, State state) {
    Coverage c;
    c.wayland = true;
    c.distance = distance;
    c.keystrokes = false;
    c.clicks = false;
    c.helper = helper;
    c.helper_state = state;
    return c;
}

// The input service refuses this session, or counts for it.
Coverage with_service(Coverage c, bool counting) {
    // A refusing service leaves keys and clicks uncounted and sets counts_refused; a counting one
    // covers both.
    c.keystrokes = c.clicks = counting;
    c.counts_refused = !counting;
    return c;
}

// says holds fragments that must appear in the notice text, never_says fragments that must not.
struct NoticeCase {
    const char* name;
    Coverage coverage;
    std::vector<std::string> says;
    std::vector<std::string> never_says;
};

// Each text must name what is missing and what would count it for that helper and state.
TEST(InputNotice, NamesWhatIsMissingAndWhatWouldCountIt) {
    // A KWin helper reported as running while distance stays uncounted is the no_session_bus case.
    const std::vector<NoticeCase> cases = {
        {"gnome_running",
         wayland(true, Helper::gnome_extension, State::running),
         {"Tastenanschl\xE4ge, Mausklicks.", "pendolux-inputd"},
         {"Mausstrecke", "eingeschaltet"}},
        {"gnome_just_switched_on_and_running",
         wayland(true, Helper::gnome_extension, State::started_now),
         {"GNOME-Erweiterung f\xFCr die Zeigerposition wurde eingeschaltet", "pendolux-inputd"},
         {"Mausstrecke"}},
        {"gnome_after_next_login",
         wayland(false, Helper::gnome_extension, State::after_next_login),
         {"Mausstrecke, Tastenanschl\xE4ge, Mausklicks", "n\xE4\x63hsten Anmeldung"},
         {}},
        {"gnome_switched_off_by_the_user",
         wayland(false, Helper::gnome_extension, State::switched_off),
         {"ausgeschaltet", "gnome-extensions enable"},
         {}},
        {"gnome_extension_missing",
         wayland(false, Helper::gnome_extension, State::not_installed),
         {"fehlt", "ab- und wieder anmelden"},
         {}},
        {"kwin_script_missing",
         wayland(false, Helper::kwin_script, State::failed),
         {"KWin-Skript pendolux-pointer"},
         {}},
        {"kwin_switched_off_by_the_user",
         wayland(false, Helper::kwin_script, State::switched_off),
         {"Mausstrecke", "KWin-Skript pendolux-pointer ist ausgeschaltet", "KWin-Skripte"},
         {"fehlt"}},
        {"kwin_loaded_now",
         wayland(true, Helper::kwin_script, State::started_now),
         {"KWin-Skript", "geladen"},
         {"Mausstrecke"}},
        {"sway", wayland(false, Helper::no_compositor_source, State::running), {"wlroots", "Mausstrecke"}, {}},
        {"no_session_bus", wayland(false, Helper::kwin_script, State::running), {"Sitzungsbus"}, {}},
        {"input_service_refuses_this_session",
         with_service(wayland(true, Helper::kwin_script, State::running), false),
         {"Tastenanschl\xE4ge, Mausklicks.", "nur f\xFCr die aktive Sitzung"},
         {"noch nicht l\xE4uft"}},
        {"input_service_counts",
         with_service(wayland(false, Helper::no_compositor_source, State::running), true),
         {"Mausstrecke.", "wlroots"},
         {"Tastenanschl\xE4ge", "Mausklicks", "pendolux-inputd"}},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const InputNotice notice = input_notice(c.coverage);
        for (const std::string& text : c.says) EXPECT_NE(notice.text.find(text), std::string::npos) << text;
        for (const std::string& text : c.never_says) EXPECT_EQ(notice.text.find(text), std::string::npos) << text;
        // The tip mentions Mausstrecke exactly when distance is not counted, whatever the helper.
        EXPECT_EQ(notice.tip.find("Mausstrecke") != std::string::npos, !c.coverage.distance);
    }
    // On X11 everything is counted: nothing to say, nothing in the tool tip.
    const InputNotice x11 = input_notice(Coverage{});
    EXPECT_TRUE(x11.text.empty());
    EXPECT_TRUE(x11.tip.empty());
}

// input_notice_due keeps what the last shown notice left uncounted in notice.dat in the data
// folder, and answers true only when the new notice leaves something different uncounted.
TEST(InputNotice, ComesOncePerSituationNotAtEveryStart) {
    test::TempFolder folder;
    // A fresh temporary data folder means the first call finds nothing recorded.
    set_data_folder(folder.path() + "/");
    const InputNotice login = input_notice(wayland(false, Helper::gnome_extension, State::after_next_login));
    const InputNotice running = input_notice(wayland(true, Helper::gnome_extension, State::started_now));
    const InputNotice later = input_notice(wayland(true, Helper::gnome_extension, State::running));

    EXPECT_TRUE(input_notice_due(login));
    EXPECT_FALSE(input_notice_due(login));   // the next start, still before the login
    // Distance is counted now, so what is missing changed and the notice is due again.
    EXPECT_TRUE(input_notice_due(running));  // after the login: the distance is counted now
    // started_now and running leave the same things uncounted, so this one is not due even though
    // its text differs.
    EXPECT_FALSE(input_notice_due(later));   // the same gaps: keys and clicks only
    // An empty notice is not due.
    EXPECT_FALSE(input_notice_due(input_notice(Coverage{})));

    // A notice file someone else wrote (or a folder in its place) brings the notice, never a fault.
    std::filesystem::remove(folder.path() + "/notice.dat");
    // A folder in place of notice.dat cannot be read, and the call answers due instead of failing.
    std::filesystem::create_directory(folder.path() + "/notice.dat");
    EXPECT_TRUE(input_notice_due(later));
}

}  // namespace
}  // namespace pendolux
