# Helpers for running the Windows build under Wine in a virtual display.
# Source it after tests/e2e/lib.sh, then call start_desktop and start_wine.
#   start_wine PREFIX        Wine in PREFIX (made on first use) on $DISPLAY; a
#                            wineserver of its own for this run, ended on exit
#   wine_run ARGS…           runs a program in that prefix (output to stdout)
#   start_wine_gadget        starts $SANDBOX/pendolux.exe; sets GADGET_PID
#   wait_for_wine_window NAME [S]  a visible window of pendolux.exe named NAME
#   click_into WINDOW        a click inside the window's middle, which gives it
#                            the keyboard (icewm gives focus on click)
#   focus_window WINDOW      clicks into it until it has the keyboard (else sets
#                            X's focus on it)
#   answer_box WINDOW        Return in a message box until it is gone
#   wine_tray_icon_position  "X Y" of our tray icon, docked by Wine's explorer
#   click_menu_item N        opens the tray menu and clicks its item N of 7
WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE=$(command -v wine64)
WINESERVER=$(dirname "$WINE")/wineserver
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)

stop_wine() {
  [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -k > /dev/null 2>&1 || true
}
trap 'stop_wine; cleanup_e2e || true' EXIT

start_wine() {
  WINEPREFIX=$(realpath -m "$1")
  export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # The desktop process of a Wine session draws through the display it was
  # started on: a session left from another display is ended first.
  "$WINESERVER" -k > /dev/null 2>&1 || true
  mkdir -p "$WINEPREFIX"
  # One server for the whole run, kept off our streams: programs it outlives
  # must not hold a pipe of ours open.
  "$WINESERVER" -p < /dev/null > /dev/null 2>&1 || true
  local update=
  [ -f "$WINEPREFIX/system.reg" ] || update=-u
  "$WINE" wineboot $update < /dev/null > /dev/null 2>&1 || true
}

wine_run() { "$WINE" "$@" < /dev/null 2> /dev/null | tr -d '\r'; }

start_wine_gadget() {
  # A working directory other than the program folder, on purpose.
  (cd / && exec "$WINE" "$SANDBOX/pendolux.exe") < /dev/null > "$SANDBOX/stdout.log" 2> "$SANDBOX/stderr.log" &
  GADGET_PID=$!
  E2E_PIDS+=("$GADGET_PID")
}

wait_for_wine_window() { wait_for_window_of pendolux.exe "$@"; }

click_into() {
  local X Y WIDTH HEIGHT geometry
  geometry=$(xdotool getwindowgeometry --shell "$1" 2> /dev/null) || return 1
  eval "$geometry"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  sleep 0.5
}

# Clicks into the window until it has the keyboard focus. Wine under icewm
# now and then keeps the keyboard where it was after every click (seen about
# once in ten runs, cause unknown); then X is asked to give it the keyboard.
focus_window() {
  for _ in 1 2 3 4 5 6; do
    click_into "$1" || return 1
    has_focus "$1" && return 0
    sleep 0.5
  done
  say_focus "$1"
  give_keyboard "$1"
}

wine_tray_icon_position() {
  # Wine's explorer docks each tray icon as a small window of its own.
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --class "explorer.exe" 2> /dev/null | while read -r w; do
      geom=$(xdotool getwindowgeometry "$w" 2> /dev/null | awk '/Geometry/ {print $2}')
      w_=${geom%x*}
      h_=${geom#*x}
      if [ -n "$geom" ] && [ "$w_" -ge 8 ] && [ "$w_" -le 32 ] && [ "$h_" -le 32 ]; then echo "$w"; fi
    done | head -n1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
}

# Presses Return in a message box until it goes. A busy machine may drop the
# click that gives it the keyboard, so Return is pressed only once the box has
# the focus; when it stays, what held the focus is printed.
answer_box() {
  for _ in 1 2 3 4 5; do
    window_is_shown "$1" || return 0
    focus_window "$1" || true
    window_is_shown "$1" || return 0
    xdotool key Return
    for _ in $(seq 20); do
      window_is_shown "$1" || return 0
      sleep 0.1
    done
  done
  say_focus "$1"
  return 1
}

window_is_shown() { xwininfo -id "$1" 2> /dev/null | grep -q IsViewable; }

# Opens the tray menu; prints the menu window's id.
open_tray_menu() {
  local menu= pos
  pos=$(wine_tray_icon_position) || fail "no tray icon"
  # shellcheck disable=SC2086
  xdotool mousemove $pos click 3
  for _ in $(seq 50); do
    menu=$(xdotool search --onlyvisible --class 'pendolux.exe' 2> /dev/null | while read -r w; do
      eval "$(xdotool getwindowgeometry --shell "$w")"
      if [ "$HEIGHT" -gt 60 ] && [ "$WIDTH" -lt 300 ] && [ "$WIDTH" != 100 ]; then echo "$w"; fi
    done | head -n1 || true)
    [ -n "$menu" ] && break
    sleep 0.1
  done
  [ -n "$menu" ] || fail "no popup menu at the tray icon"
  echo "$menu"
}

# Opens the tray menu and clicks its item N of 7 (1 "Einstellungen" ... 6 "Zählung
# anhalten", 7 "Beenden").
click_menu_item() {
  local menu X Y WIDTH HEIGHT
  menu=$(open_tray_menu)
  eval "$(xdotool getwindowgeometry --shell "$menu")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * (2 * $1 - 1) / 14))
  sleep 0.3
  xdotool click 1
}
