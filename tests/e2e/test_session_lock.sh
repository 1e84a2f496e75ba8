#!/usr/bin/env bash
# Nothing is counted behind the lock screen. logind (LockedHint) on a private
# system bus, and where it is absent the desktop's screen saver on a private
# session bus, both faked with python3-dbusmock: keys, tallies and distance
# typed and moved while locked stay out of config.dat and log.dat, the keys
# typed as the lock ends too; counting resumes after. A gadget started under
# the lock is held from the start, and on Wayland the compositor's positions
# are held as well.
if [ -z "${PENDOLUX_PRIVATE_BUS:-}" ]; then
  PENDOLUX_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
start_desktop
binary=$1
mock_python=/usr/bin/python3 # dbusmock is a Debian package, outside any virtual environment

stays_at() { # TOTALS WHAT: nothing moves for two seconds of saves
  sleep 2
  [ "$(totals)" = "$1" ] || fail "saved totals moved to '$(totals)' from '$1' ($2)"
}
wait_for_name() { # BUS NAME
  for _ in $(seq 100); do busctl "$1" status "$2" > /dev/null 2>&1 && return 0; sleep 0.1; done
  fail "$2 did not appear on the $1 bus"
}
next_gadget() { # ends the running gadget, makes a fresh sandbox
  if [ -n "${GADGET_PID:-}" ]; then
    kill "$GADGET_PID"
    wait "$GADGET_PID" || true
    rm -rf "$SANDBOX"
  fi
  make_sandbox "$binary"
}

# A private system bus with a fake logind that knows our session c1.
bus_file=$(mktemp)
dbus-daemon --session --nofork --nosyslog --print-address=3 3> "$bus_file" > /dev/null 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 100); do [ -s "$bus_file" ] && break; sleep 0.05; done
system_bus=$(head -n1 "$bus_file")
export DBUS_SYSTEM_BUS_ADDRESS=$system_bus
rm -f "$bus_file"
start_logind() { # a fake logind that knows our session c1
  "$mock_python" -m dbusmock --system --template logind > /dev/null 2>&1 &
  logind_pid=$!
  E2E_PIDS+=("$logind_pid")
  wait_for_name --system org.freedesktop.login1
  busctl --system call org.freedesktop.login1 /org/freedesktop/login1 org.freedesktop.DBus.Mock AddSession \
    ssusb c1 seat0 "$(id -u)" "$(id -un)" true > /dev/null
}
start_logind
logind_locked() { # true|false
  busctl --system call org.freedesktop.login1 /org/freedesktop/login1/session/c1 org.freedesktop.login1.Session \
    SetLockedHint b "$1"
}
export XDG_SESSION_ID=c1

# X11 with logind: typed, moved and clicked while locked, nothing is counted.
next_gadget
write_config window=1100,850 on_top=0 keystrokes=7 logging=1
xdotool mousemove 100 100
start_gadget
started=$(date +%s)
wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window: $(cat "$SANDBOX/stderr.log")"
sleep 0.5
xdotool type --delay 40 'ab'
wait_for_totals "9 0 0" "before the lock"
logind_locked true
sleep 0.5
xdotool type --delay 40 'qqq'
xdotool mousemove 600 100 # 15 cm
xdotool click 1
stays_at "9 0 0" "locked"
# The keys that unlock arrive before the unlock is known.
xdotool type --delay 20 'xx'
xdotool key Return
logind_locked false
sleep 0.5
xdotool type --delay 40 'cd'
xdotool mousemove 600 900 # 22 cm, the travel while locked not added
xdotool click 1
wait_for_totals "11 1 22" "after the unlock"
stays_at "11 1 22" "after the unlock"

# The minute's record holds A, B, C, D and the left button once each, nothing from while locked.
wait_for_first_log_record "$started"
python3 - "$SANDBOX/log.dat" << 'PY' || fail "the usage record holds input from behind the lock"
import sys
from log_record import read_record
_, delta, pairs, _ = read_record(open(sys.argv[1], 'rb').read())
print("record:", delta, pairs)
wanted = {1: 1, ord('A'): 1, ord('B'): 1, ord('C'): 1, ord('D'): 1}  # 1: the left button
sys.exit(0 if pairs == wanted and delta == 22 else 1)
PY

# logind restarts (a system upgrade does that) while the gadget runs: the
# session's next lock is still followed.
kill "$logind_pid"
wait "$logind_pid" 2> /dev/null || true
start_logind
sleep 0.5
logind_locked true
sleep 0.5
xdotool type --delay 40 'qqq'
stays_at "11 1 22" "locked after logind restarted"
logind_locked false
sleep 0.5
xdotool type --delay 40 'ab'
wait_for_totals "13 1 22" "unlocked after logind restarted"

# A misbehaving logind: malformed and wrongly typed PropertiesChanged in a
# flood, then a GetSession that never answers in time. Counting goes on.
mock() { busctl --system call org.freedesktop.login1 "$@" > /dev/null; }
next_gadget
write_config window=1100,850 on_top=0 keystrokes=7
start_gadget
wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window: $(cat "$SANDBOX/stderr.log")"
sleep 0.5
session=/org/freedesktop/login1/session/c1
for _ in $(seq 100); do
  mock "$session" org.freedesktop.DBus.Mock EmitSignal sssav org.freedesktop.DBus.Properties PropertiesChanged \
    'sa{sv}as' 3 s org.freedesktop.login1.Session 'a{sv}' 1 LockedHint s yes as 0
  mock "$session" org.freedesktop.DBus.Mock EmitSignal sssav org.freedesktop.DBus.Properties PropertiesChanged \
    s 1 s org.freedesktop.login1.Session
  mock "$session" org.freedesktop.DBus.Mock EmitSignal sssav org.freedesktop.DBus.Properties PropertiesChanged \
    'sa{sv}as' 3 s org.freedesktop.login1.Session 'a{sv}' 2 Active b true LockedHint u 1 as 0
done
xdotool type --delay 40 'ab'
wait_for_totals "9 0 0" "a flood of malformed signals"
kill -0 "$GADGET_PID" || fail "the gadget ended under the flood"
mock /org/freedesktop/login1 org.freedesktop.DBus.Mock AddMethod sssss org.freedesktop.login1.Manager \
  GetSession s o "import time; time.sleep(3); ret = '/org/freedesktop/login1/session/' + args[0]"
next_gadget
write_config window=1100,850 on_top=0 keystrokes=7
start_gadget
wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window with a logind that does not answer"
sleep 0.5
xdotool type --delay 40 'ab'
wait_for_totals "9 0 0" "a logind that does not answer"
# Answering again (once its queued sleeps are over) for the cases below.
mock /org/freedesktop/login1 org.freedesktop.DBus.Mock AddMethod sssss org.freedesktop.login1.Manager \
  GetSession s o "ret = '/org/freedesktop/login1/session/' + args[0]"

# No logind: the desktop's screen saver, already active when the gadget starts.
next_gadget
DBUS_SYSTEM_BUS_ADDRESS=unix:path=$SANDBOX/no-system-bus
unset XDG_SESSION_ID
"$mock_python" -m dbusmock org.freedesktop.ScreenSaver /org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver \
  > /dev/null 2>&1 &
E2E_PIDS+=($!)
wait_for_name --user org.freedesktop.ScreenSaver
saver() { busctl --user call org.freedesktop.ScreenSaver /org/freedesktop/ScreenSaver "$@" > /dev/null; }
saver org.freedesktop.DBus.Mock AddProperty ssv "" Active b true
saver org.freedesktop.DBus.Mock AddMethod sssss "" GetActive "" b \
  "ret = self.Get('org.freedesktop.ScreenSaver', 'Active')"
saver org.freedesktop.DBus.Mock AddMethod sssss "" SetActive b "" \
  "self.Set('org.freedesktop.ScreenSaver', 'Active', args[0]); self.EmitSignal('', 'ActiveChanged', 'b', [args[0]])"
write_config window=1100,850 on_top=0 keystrokes=7
start_gadget
wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window: $(cat "$SANDBOX/stderr.log")"
sleep 0.5
xdotool type --delay 40 'qqq'
stays_at "7 0 0" "started under the screen saver's lock"
saver org.freedesktop.ScreenSaver SetActive b false
sleep 0.5
xdotool type --delay 40 'ab'
wait_for_totals "9 0 0" "after the screen saver ended"
saver org.freedesktop.ScreenSaver SetActive b true
sleep 0.5
xdotool type --delay 40 'qqq'
stays_at "9 0 0" "the screen saver active again"

# Wayland with logind: the compositor's positions are held too.
next_gadget
export DBUS_SYSTEM_BUS_ADDRESS=$system_bus XDG_SESSION_ID=c1
export WAYLAND_DISPLAY=wayland-pendolux-test XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
unset QT_QPA_PLATFORM
positions() { # NUMBERS...: time, x, y triples as the compositor's script sends them
  busctl --user --expect-reply=no call io.github.pendolux.Pendolux /io/github/pendolux/Pendolux \
    io.github.pendolux.PointerPositions1 Positions ad "$#" "$@"
}
write_config window=1100,850 on_top=0 keystrokes=7
start_gadget
wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window: $(cat "$SANDBOX/stderr.log")"
wait_for_name --user io.github.pendolux.Pendolux
positions 500000 100 100 500300 600 100
wait_for_totals "7 0 15" "Wayland, before the lock"
logind_locked true
sleep 0.5
positions 500600 600 900
stays_at "7 0 15" "Wayland, locked"
logind_locked false
sleep 0.5
positions 500900 100 100
wait_for_totals "7 0 $((15 + 27))" "Wayland, after the unlock"
echo "PASS session lock"
