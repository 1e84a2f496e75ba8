# Shared helpers of the Wayland tests: a headless GNOME Shell or KWin in a
# private mount + network namespace, with its own buses and /tmp.
#   enter_namespace "$@"     re-runs the calling script inside the namespace
#                            (first line of every test); exits 77 where it cannot
#   start_session_bus        a session bus of our own
#   start_gnome_shell        gnome-shell headless, 1920 x 1080, our extension enabled;
#                            sets COMPOSITOR_PID, WAYLAND_DISPLAY, DISPLAY
#   start_kwin               kwin_wayland headless, 1920 x 1080, our script enabled; the same
#   start_receiver FILE      the stand-in receiver writing FILE (position_receiver.py)
#   start_wayland_window     a Wayland-native terminal (foot) covering the screen
#   inject < COMMANDS        input through the running compositor (see fake_input.c)
#   path_commands N DX DY    "rel -5000 -5000" then N relative moves of DX, DY
#   wait_for_json FILE EXPR [S]  waits until the Python EXPR over FILE's JSON is true
#   screenshot NAME          the whole screen (KWin: XWayland's windows) as
#                            $SHOTS/NAME.png, outside the namespace's /tmp
#   fail MESSAGE             ends the test with a message
# Everything started is stopped on exit (gnome-shell ignores SIGTERM: SIGKILL).
set -euo pipefail

WAYLAND_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SOURCE_ROOT=$(cd "$WAYLAND_TESTS/../.." && pwd)
EXTENSION_UUID=pendolux-pointer@pendolux.github.io
KWIN_SCRIPT_ID=pendolux-pointer
SKIP=77
PYTHON=/usr/bin/python3

WAYLAND_PIDS=()
cleanup_wayland() {
  local pid
  for pid in "${WAYLAND_PIDS[@]}"; do kill -9 "$pid" 2> /dev/null || true; done
  for pid in "${WAYLAND_PIDS[@]}"; do wait "$pid" 2> /dev/null || true; done
}
trap cleanup_wayland EXIT
trap 'exit 143' TERM INT

fail() {
  echo "FAIL: $*" >&2
  [ -n "${COMPOSITOR_LOG:-}" ] && [ -f "$COMPOSITOR_LOG" ] && tail -n 30 "$COMPOSITOR_LOG" >&2
  exit 1
}

skip() {
  echo "SKIP: $*"
  exit $SKIP
}

enter_namespace() {
  if [ -z "${PENDOLUX_WAYLAND_INSIDE:-}" ]; then
    [ "$(id -u)" -eq 0 ] || skip "needs root for a private mount + network namespace"
    unshare -m -n --propagation private true 2> /dev/null || skip "no private namespaces here"
    local code=0
    # A pid namespace too: whatever survives the script dies with it.
    PENDOLUX_WAYLAND_INSIDE=1 unshare -m -n -p --fork --kill-child --mount-proc --propagation private \
      bash "$0" "$@" || code=$?
    exit $code
  fi
  # Display numbers, sockets and the buses collide with nothing outside.
  # A checkout or build under /tmp (a CI clone) stays reachable through a
  # bind of the old /tmp, mounted back at its place on the new one.
  local outer="" path
  case "$SOURCE_ROOT" in /tmp/*)
    outer=/run/pendolux-outer-tmp
    mkdir -p "$outer"
    mount --bind /tmp "$outer"
    ;;
  esac
  mount -t tmpfs -o mode=1777 tmpfs /tmp
  if [ -n "$outer" ]; then
    for path in "$SOURCE_ROOT" "$@"; do
      case "$path" in /tmp/*) ;; *) continue ;; esac
      [ -d "$outer${path#/tmp}" ] || path=$(dirname "$path")
      [ "$path" != /tmp ] && [ -d "$outer${path#/tmp}" ] || continue
      mkdir -p "$path"
      mount --bind "$outer${path#/tmp}" "$path"
    done
  fi
  mkdir -m 1777 /tmp/.X11-unix /tmp/.ICE-unix
  mkdir -p /run/dbus /run/systemd
  mount -t tmpfs tmpfs /run/dbus
  mount -t tmpfs tmpfs /run/systemd
  ip link set lo up 2> /dev/null || true
  export HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/runtime
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER XDG_SESSION_TYPE
  WORK=$(mktemp -d /tmp/work-XXXXXX)
  SHOTS=${PENDOLUX_WAYLAND_SHOTS:-/var/tmp/pendolux-wayland}
  mkdir -p "$SHOTS"
}

start_session_bus() {
  local info
  info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<< "$info")
  WAYLAND_PIDS+=("$(sed -n 2p <<< "$info")")
}

bus_has() {
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.NameHasOwner "$1" 2> /dev/null | grep -q true
}

wait_for_bus_name() {
  local name=$1 seconds=${2:-60}
  for _ in $(seq $((seconds * 10))); do
    bus_has "$name" && return 0
    kill -0 "$COMPOSITOR_PID" 2> /dev/null || fail "the compositor ended before $name showed up"
    sleep 0.1
  done
  fail "$name did not show up within $seconds s"
}

# The X display the compositor's XWayland listens on, from our private /tmp.
find_x_display() {
  for _ in $(seq 300); do
    local socket
    socket=$(ls /tmp/.X11-unix 2> /dev/null | head -n1)
    if [ -n "$socket" ]; then
      export DISPLAY=":${socket#X}"
      # Mutter's XWayland lets in only holders of its cookie.
      local cookie
      cookie=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2> /dev/null | head -n1 || true)
      [ -n "$cookie" ] && export XAUTHORITY=$cookie
      return 0
    fi
    sleep 0.1
  done
  fail "no XWayland display"
}

wait_for_wayland_socket() {
  for _ in $(seq 300); do
    local socket
    socket=$(cd "$XDG_RUNTIME_DIR" && ls wayland-? 2> /dev/null | head -n1)
    if [ -n "$socket" ]; then
      export WAYLAND_DISPLAY=$socket
      return 0
    fi
    sleep 0.1
  done
  fail "no Wayland socket"
}

install_extension() {
  mkdir -p "$XDG_DATA_HOME/gnome-shell/extensions"
  cp -r "$SOURCE_ROOT/src/compositor/gnome-shell/$EXTENSION_UUID" "$WAYLAND_TESTS/unsafe-mode@pendolux.test" \
    "$XDG_DATA_HOME/gnome-shell/extensions/"
}

start_gnome_shell() {
  local enabled=${1:-on}
  command -v gnome-shell > /dev/null || skip "gnome-shell is not installed"
  dbus-daemon --system --fork
  start_session_bus
  install_extension
  local extensions="'unsafe-mode@pendolux.test'"
  [ "$enabled" = on ] && extensions+=", '$EXTENSION_UUID'"
  dconf write /org/gnome/shell/enabled-extensions "[$extensions]"
  dconf write /org/gnome/shell/welcome-dialog-last-shown-version "'999'"
  COMPOSITOR_LOG=$WORK/gnome-shell.log
  LIBGL_ALWAYS_SOFTWARE=1 gnome-shell --headless --wayland --virtual-monitor 1920x1080 \
    > "$COMPOSITOR_LOG" 2>&1 &
  COMPOSITOR_PID=$!
  WAYLAND_PIDS+=("$COMPOSITOR_PID")
  COMPOSITOR=gnome-shell
  wait_for_bus_name org.gnome.Mutter.RemoteDesktop 120
  wait_for_bus_name org.gnome.Shell 60
  wait_for_wayland_socket
  if [ "$enabled" = on ]; then
    local state=""
    for _ in $(seq 300); do
      state=$(gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
        -m org.gnome.Shell.Extensions.GetExtensionInfo "$EXTENSION_UUID" 2> /dev/null |
        grep -oE "'state': <[0-9.]+>" || true)
      [ "$state" = "'state': <1.0>" ] && break
      sleep 0.1
    done
    [ "$state" = "'state': <1.0>" ] || fail "the extension is not enabled (${state:-no state})"
  fi
  # The shell starts in the overview; the pointer is to move over windows.
  for _ in $(seq 100); do
    gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell -m org.gnome.Shell.Eval \
      'Main.overview.hide(); Main.overview.visible' 2> /dev/null | grep -q "'false'" && break
    sleep 0.2
  done
}

start_kwin() {
  local enabled=${1:-on}
  command -v kwin_wayland > /dev/null || skip "kwin_wayland is not installed"
  start_session_bus
  mkdir -p "$XDG_DATA_HOME/kwin/scripts"
  cp -r "$SOURCE_ROOT/src/compositor/kwin/$KWIN_SCRIPT_ID" "$XDG_DATA_HOME/kwin/scripts/"
  printf '[Plugins]\n%sEnabled=%s\n' "$KWIN_SCRIPT_ID" "$([ "$enabled" = on ] && echo true || echo false)" \
    > "$XDG_CONFIG_HOME/kwinrc"
  build_fake_input
  # The packaged binary carries a file capability that fails in here; a copy runs.
  cp /usr/bin/kwin_wayland "$WORK/kwin_wayland"
  COMPOSITOR_LOG=$WORK/kwin.log
  QT_QPA_PLATFORM=offscreen KWIN_COMPOSE=Q "$WORK/kwin_wayland" --virtual --xwayland \
    --width 1920 --height 1080 --no-lockscreen --no-global-shortcuts > "$COMPOSITOR_LOG" 2>&1 &
  COMPOSITOR_PID=$!
  WAYLAND_PIDS+=("$COMPOSITOR_PID")
  COMPOSITOR=kwin_wayland
  wait_for_bus_name org.kde.KWin 120
  wait_for_wayland_socket
  if [ "$enabled" = on ]; then
    for _ in $(seq 300); do
      gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.isScriptLoaded \
        "$KWIN_SCRIPT_ID" 2> /dev/null | grep -q true && return 0
      sleep 0.1
    done
    fail "KWin did not load the script"
  fi
}

# KWin offers fake input only to a program a .desktop file names and grants it to.
build_fake_input() {
  local out=$WORK/fake_input
  wayland-scanner client-header /usr/share/plasma-wayland-protocols/fake-input.xml "$WORK/fake-input-client-protocol.h"
  wayland-scanner private-code /usr/share/plasma-wayland-protocols/fake-input.xml "$WORK/fake-input-protocol.c"
  gcc -O1 -Wall -Wextra -Werror -I"$WORK" -o "$out" "$WAYLAND_TESTS/fake_input.c" "$WORK/fake-input-protocol.c" \
    $(pkg-config --cflags --libs wayland-client) || fail "cannot build fake_input"
  mkdir -p "$XDG_DATA_HOME/applications"
  cat > "$XDG_DATA_HOME/applications/pendolux-test-input.desktop" << DESKTOP
[Desktop Entry]
Type=Application
Name=Pendolux test input
Exec=$out
NoDisplay=true
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
DESKTOP
  kbuildsycoca5 > /dev/null 2>&1 || true
  FAKE_INPUT=$out
}

inject() {
  case $COMPOSITOR in
    gnome-shell) $PYTHON "$WAYLAND_TESTS/gnome_input.py" ;;
    kwin_wayland) "$FAKE_INPUT" ;;
  esac
}

path_commands() {
  local n=$1 dx=$2 dy=$3
  echo "rel -5000 -5000"
  for _ in $(seq "$n"); do echo "rel $dx $dy"; done
}

start_receiver() {
  $PYTHON "$WAYLAND_TESTS/position_receiver.py" "$1" > "$WORK/receiver.log" 2>&1 &
  WAYLAND_PIDS+=($!)
  for _ in $(seq 100); do [ -f "$1" ] && return 0; sleep 0.1; done
  fail "the stand-in receiver did not start: $(cat "$WORK/receiver.log")"
}

start_wayland_window() {
  (WAYLAND_DISPLAY=$WAYLAND_DISPLAY foot --app-id pendolux-test-window --fullscreen sleep 3600 \
    > "$WORK/foot.log" 2>&1 &
    echo $! > "$WORK/foot.pid")
  WAYLAND_PIDS+=("$(cat "$WORK/foot.pid")")
  sleep 2
}

wait_for_json() {
  local file=$1 expr=$2 seconds=${3:-20}
  for _ in $(seq $((seconds * 10))); do
    $PYTHON -c "import json, sys; s = json.load(open(sys.argv[1])); sys.exit(0 if ($expr) else 1)" "$file" \
      2> /dev/null && return 0
    sleep 0.1
  done
  return 1
}

screenshot() {
  case $COMPOSITOR in
    gnome-shell) gdbus call --session -d org.gnome.Shell.Screenshot -o /org/gnome/Shell/Screenshot \
      -m org.gnome.Shell.Screenshot.Screenshot true false "$SHOTS/$1.png" > /dev/null 2>&1 ||
      echo "no screenshot: $(tail -n1 "$WORK/screenshot.log" 2> /dev/null)" ;;
    # KWin's screenshot interface is closed to test programs: XWayland's part only.
    kwin_wayland) [ -n "${DISPLAY:-}" ] && import -window root "$SHOTS/$1.png" 2> /dev/null ||
      echo "no screenshot" ;;
  esac
  echo "screenshot: $SHOTS/$1.png"
}
