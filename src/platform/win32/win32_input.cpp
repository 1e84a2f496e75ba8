// Key and button state for the sampler: GetAsyncKeyState for what is down,
// and Raw Input on a message-only window of the sampler thread, which wakes
// the sampler when input arrives and tells it what was pressed since its
// previous look. The cursor's location events wake it for a pointer moved by
// a program, which raises no raw input. GetAsyncKeyState's own "pressed since" bit is shared by every
// thread of the desktop and documented as unreliable, so it is not relied on.
#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_session_lock.h"

namespace pendolux::platform {
namespace {

constexpr int code_count = 256;
constexpr DWORD poll_cycle_ms = 5;
// Reads of the key state, a cycle apart, that find a code up while raw input
// still has it down, before the release counts as lost.
constexpr int stale_up_reads = 40;

std::atomic<int> wake_up_count{0};
std::atomic<bool> raw_input_registered{false};
// Set by the first cursor location event: from then on the sampler trusts
// them to tell of every move. Some systems (Wine) never send one.
std::atomic<bool> cursor_events_arrive{false};

// State of the one thread that waits for input (the sampler).
struct SamplerInput {
    HWND window = nullptr;
    bool wakes_on_input = false;
    std::array<bool, code_count> down{};  // as raw input last reported
    // What happened to each code since the sampler last looked, so that it
    // sees every press and release in turn, however quickly they came.
    struct Changes {
        int presses = 0;
        bool released = false;
        bool reported_down = false;
        int up_reads = 0;  // key state read up while raw input says down
    };
    std::array<Changes, code_count> changes{};
    int codes_down = 0;
    bool pointer_moved = false;
};
thread_local SamplerInput* sampler = nullptr;

void mark(int code, bool down) {
    if (code <= 0 || code >= code_count) return;
    bool& was = sampler->down[static_cast<std::size_t>(code)];
    auto& changes = sampler->changes[static_cast<std::size_t>(code)];
    // Not on key repeat, nor for a press the sampler already read from the
    // key state before its input got here.
    if (down && !was && !(changes.reported_down && !changes.released)) ++changes.presses;
    if (!down) changes.released = true;
    if (down != was) sampler->codes_down += down ? 1 : -1;
    was = down;
}

void keyboard_input(const RAWKEYBOARD& key) {
    const bool down = (key.Flags & RI_KEY_BREAK) == 0;
    const bool extended = (key.Flags & RI_KEY_E0) != 0;
    const int code = key.VKey;
    if (code == 0xFF) return;  // part of an escaped sequence, no key of its own
    mark(code, down);
    // Windows reports the generic modifier code together with the side's own.
    switch (code) {
    case vk::shift: mark(key.MakeCode == 0x36 ? vk::rshift : vk::lshift, down); break;
    case vk::control: mark(extended ? vk::rcontrol : vk::lcontrol, down); break;
    case vk::menu: mark(extended ? vk::rmenu : vk::lmenu, down); break;
    default: break;
    }
}

void mouse_input(const RAWMOUSE& mouse) {
    struct Button {
        USHORT down_flag, up_flag;
        int code;
    };
    static constexpr Button buttons[] = {
        {RI_MOUSE_LEFT_BUTTON_DOWN, RI_MOUSE_LEFT_BUTTON_UP, vk::lbutton},
        {RI_MOUSE_RIGHT_BUTTON_DOWN, RI_MOUSE_RIGHT_BUTTON_UP, vk::rbutton},
        {RI_MOUSE_MIDDLE_BUTTON_DOWN, RI_MOUSE_MIDDLE_BUTTON_UP, vk::mbutton},
        {RI_MOUSE_BUTTON_4_DOWN, RI_MOUSE_BUTTON_4_UP, vk::xbutton1},
        {RI_MOUSE_BUTTON_5_DOWN, RI_MOUSE_BUTTON_5_UP, vk::xbutton2},
    };
    for (const Button& button : buttons) {
        if (mouse.usButtonFlags & button.down_flag) mark(button.code, true);
        if (mouse.usButtonFlags & button.up_flag) mark(button.code, false);
    }
    if ((mouse.usFlags & MOUSE_MOVE_ABSOLUTE) != 0 || mouse.lLastX != 0 || mouse.lLastY != 0)
        sampler->pointer_moved = true;
}

// Runs on the sampler thread while it takes its messages.
void CALLBACK cursor_event(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG, DWORD, DWORD) {
    if (event != EVENT_OBJECT_LOCATIONCHANGE || object != OBJID_CURSOR || sampler == nullptr) return;
    sampler->pointer_moved = true;
    cursor_events_arrive.store(true, std::memory_order_relaxed);
}

LRESULT CALLBACK input_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_WTSSESSION_CHANGE) win32::session_changed(wparam);
    if (message == WM_INPUT && sampler != nullptr) {
        RAWINPUT raw{};
        UINT size = sizeof raw;
        if (::GetRawInputData(reinterpret_cast<HRAWINPUT>(lparam), RID_INPUT, &raw, &size, sizeof(RAWINPUTHEADER)) !=
            static_cast<UINT>(-1)) {
            if (raw.header.dwType == RIM_TYPEKEYBOARD) keyboard_input(raw.data.keyboard);
            if (raw.header.dwType == RIM_TYPEMOUSE) mouse_input(raw.data.mouse);
        }
    }
    return ::DefWindowProcA(window, message, wparam, lparam);
}

// Wine never sends cursor location events, and an ended process's hook there
// holds up the input of the next program that starts.
bool under_wine() {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The first wait_for_input makes its thread the sampler: a message-only
// window that receives keyboard and mouse input wherever the focus is. Where
// that cannot be had, the sampler polls.
SamplerInput& sampler_input() {
    if (sampler != nullptr) return *sampler;
    sampler = new SamplerInput;  // lives as long as its thread, which never ends
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = input_window_procedure;
    window_class.hInstance = instance;
    window_class.lpszClassName = "PendoluxSamplerInput";
    ::RegisterClassA(&window_class);
    sampler->window =
        ::CreateWindowExA(0, window_class.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (sampler->window != nullptr) {
        const RAWINPUTDEVICE devices[] = {
            {0x01, 0x06, RIDEV_INPUTSINK, sampler->window},  // keyboard
            {0x01, 0x02, RIDEV_INPUTSINK, sampler->window},  // mouse
        };
        sampler->wakes_on_input = ::RegisterRawInputDevices(devices, 2, sizeof devices[0]) != 0;
        raw_input_registered.store(sampler->wakes_on_input);
        win32::watch_session_lock(sampler->window);
        if (sampler->wakes_on_input && !under_wine())
            ::SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr, cursor_event, 0, 0,
                              WINEVENT_OUTOFCONTEXT);
    }
    return *sampler;
}

// Whether the sampler has changes still to look at.
bool changes_waiting(const SamplerInput& input) {
    for (const auto& changes : input.changes)
        if (changes.presses > 0 || (changes.released && changes.reported_down)) return true;
    return false;
}

// Hands every waiting message of the thread to its window; true when any came.
bool dispatch_waiting_messages() {
    bool any = false;
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        any = true;
        ::DispatchMessageA(&message);
    }
    return any;
}

}  // namespace

std::int16_t async_key_state(int code) {
    if (code < 0 || code >= code_count) return 0;
    const auto state = static_cast<std::uint16_t>(::GetAsyncKeyState(code));
    if (sampler == nullptr) return static_cast<std::int16_t>(state & 0x8000);  // any other thread: down now
    if (!sampler->wakes_on_input) return static_cast<std::int16_t>(state);     // polling: all there is
    // A code reported down and released since reads up once, before a press
    // that followed reads down: a quick second press is not taken for the
    // first one still held.
    auto& changes = sampler->changes[static_cast<std::size_t>(code)];
    if (changes.reported_down && changes.released) {
        changes.reported_down = false;
        changes.released = false;
        return 0;
    }
    if (changes.presses > 0) {
        --changes.presses;
        changes.reported_down = true;
        if (changes.presses > 0) changes.released = true;  // each further press after a release
        return static_cast<std::int16_t>((state & 0x8000) | 0x0001);
    }
    // Raw input and the key state each lag the other a little (Wine even
    // keeps an "up" state for a while): a code is down while either says so,
    // so the sampler never sees a held key go up and down again.
    bool& raw_down = sampler->down[static_cast<std::size_t>(code)];
    changes.up_reads = raw_down && (state & 0x8000) == 0 ? changes.up_reads + 1 : 0;
    if (changes.up_reads >= stale_up_reads) {
        // Its release never came (another desktop took the input).
        raw_down = false;
        --sampler->codes_down;
        changes.up_reads = 0;
    }
    const bool down = raw_down || (state & 0x8000) != 0;
    changes.released = false;
    changes.reported_down = down;
    return static_cast<std::int16_t>(down ? 0x8000 : 0);
}

bool wait_for_input(int timeout_ms) {
    SamplerInput& input = sampler_input();
    DWORD timeout = timeout_ms > 0 ? static_cast<DWORD>(timeout_ms) : 0;
    bool arrived;
    if (!input.wakes_on_input) {
        dispatch_waiting_messages();  // the session's lock notices
        ::Sleep(std::min(timeout, poll_cycle_ms));
        arrived = true;  // cannot tell: the sampler polls
    } else {
        // While a key or button is down its release is looked for every
        // cycle too, in case its input never comes (another desktop took
        // it); changes the sampler has not seen yet are due at once.
        // A cursor event is handled while messages are taken, and removes none.
        const bool before = dispatch_waiting_messages() || input.pointer_moved;
        const bool busy = input.codes_down > 0 || changes_waiting(input);
        if (busy) timeout = std::min(timeout, poll_cycle_ms);
        const DWORD woken = before
                                ? WAIT_OBJECT_0
                                : ::MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        arrived = before || (woken == WAIT_OBJECT_0 && (dispatch_waiting_messages() || input.pointer_moved)) || busy;
    }
    wake_up_count.fetch_add(1, std::memory_order_relaxed);
    return arrived;
}

bool apply_input() {
    // The key state changes behind the sampler's back on Windows: nothing to apply.
    if (sampler == nullptr) return false;
    if (!sampler->wakes_on_input) return true;  // cannot tell whether the pointer moved
    dispatch_waiting_messages();
    const bool moved = sampler->pointer_moved;
    sampler->pointer_moved = false;
    return moved;
}

PointerWatch pointer_watch() {
    // Until a cursor event has come, nothing but a sample tells of a program's moves.
    // GetCursorPos answers at once.
    return {cursor_events_arrive.load(std::memory_order_relaxed), true, true};
}

bool input_available() { return true; }

InputCoverage input_coverage() { return {}; }

// Raw input reports no positions and no moves by programs: the sampler asks.
bool input_timed() { return false; }
void take_timed_input(std::vector<TimedInput>&) {}

namespace win32 {
int wait_for_input_returns() { return wake_up_count.load(std::memory_order_relaxed); }
bool sampler_wakes_on_input() { return raw_input_registered.load(); }
bool cursor_events_seen() { return cursor_events_arrive.load(); }
}  // namespace win32

}  // namespace pendolux::platform
