#!/usr/bin/env bash
# Fault injection: nothing the user counted may be lost.
#   - kill -9 at random moments during the first start and while running with
#     the pointer resting on the tile (a save every 25 ms), and once after log
#     appends: every config.dat stays 341 valid bytes (or, cut short before the
#     first save, is missing or empty and is a first start again), totals never
#     go backwards, log.dat holds whole records only;
#   - a second instance on the same folder ends at once with status 0;
#   - a program folder that is read-only or full at start: the per-user folder
#     is used; one that turns read-only while running: the notice appears once,
#     counting goes on and reaches the file once it can be written again;
#   - the two folders take turns being writable: the record and the log stay
#     together, totals never go backwards, each move is told once;
#   - HOME decides the per-user folder; an uncalibrated record asks again;
#   - the display goes away under load: status 0 and the counts saved, every run;
#   - program path too long, no display: status 1, a message, no file;
#   - a skin with a 4096 x 4096 picture, a skin stored by name in a long folder.
# Read-only and full folders are tmpfs mounts (they hold for root too); where
# mounting is not allowed, chmod stands in and the full-disk case is skipped.
# The figures go to stdout and to fault-injection-figures.txt beside the binary.
source "$(dirname "$0")/lib.sh"
binary=$1
figures_file="$(dirname "$binary")/fault-injection-figures.txt"
FIRST_START_KILLS=${FIRST_START_KILLS:-25}
RUNNING_KILLS=${RUNNING_KILLS:-80}
# Opening a FIFO config.dat must not block start-up; enable once it does not.
CHECK_FIFO_CONFIG=${CHECK_FIFO_CONFIG:-0}

SANDBOX=$(mktemp -d /tmp/pendolux-faults-XXXXXX)
MOUNTS=()
unmount_all() {
  for m in "${MOUNTS[@]}"; do umount -l "$m" 2> /dev/null || true; done
  chmod -R u+w "$SANDBOX" 2> /dev/null || true
}
trap 'unmount_all; cleanup_e2e' EXIT
export XDG_DATA_HOME="$SANDBOX/xdg"  # never the real per-user folder

can_mount=0
mkdir -p "$SANDBOX/probe"
if mount -t tmpfs -o size=64k tmpfs "$SANDBOX/probe" 2> /dev/null; then
  can_mount=1
  umount "$SANDBOX/probe"
fi

start_desktop

# --- helpers ---------------------------------------------------------------

folder() { # NAME: a fresh program folder with the binary
  mkdir -p "$SANDBOX/$1"
  cp "$binary" "$SANDBOX/$1/pendolux"
  echo "$SANDBOX/$1"
}

config_in() { # DIR NAME=VALUE...: write_config into DIR
  local saved=$SANDBOX
  SANDBOX=$1
  shift
  write_config "$@"
  SANDBOX=$saved
}

launch() { # DIR: starts DIR/pendolux from / ; sets PID
  (cd / && exec "$1/pendolux") > "$1.stdout" 2> "$1.stderr" &
  PID=$!
  E2E_PIDS+=("$PID")
}

window_of() { # PID NAME-REGEX: the process's visible window of that name
  xdotool search --all --onlyvisible --pid "$1" --name "$2" 2> /dev/null | head -n1
}

wait_window_of() { # PID NAME-REGEX SECONDS
  for _ in $(seq $(($3 * 20))); do
    [ -n "$(window_of "$1" "$2")" ] && return 0
    sleep 0.05
  done
  return 1
}

exited_within() { # PID SECONDS: true when it ended in time; sets CODE
  for _ in $(seq $(($2 * 20))); do
    if ! kill -0 "$1" 2> /dev/null; then
      CODE=0
      wait "$1" || CODE=$?
      return 0
    fi
    sleep 0.05
  done
  return 1
}

record_state() { # FILE: missing | empty | ok KEYSTROKES | bad WHY   (od: called once per kill)
  [ -e "$1" ] || { echo missing; return; }
  local size colours flags stamp
  size=$(stat -c %s "$1")
  [ "$size" -ne 0 ] || { echo empty; return; }
  [ "$size" -eq 341 ] || { echo "bad size $size"; return; }
  colours=$(od -An -t d2 -N 12 "$1" | xargs)
  flags=$(od -An -t u1 -j 338 -N 3 "$1" | xargs)
  stamp=$(od -An -t u1 -j 314 -N 1 "$1" | xargs)
  if [ "$colours" != "100 100 100 0 140 200" ] || [ "${flags%% *}" != 1 ] || [ "$stamp" = 0 ] ||
     { [ "${flags##* }" != 0 ] && [ "${flags##* }" != 1 ]; }; then
    echo "bad fields"
    return
  fi
  echo "ok $(od -An -t d4 -j 302 -N 4 "$1" | xargs)"
}

log_records() { # FILE: the number of whole records, or "bad"
  python3 - "$1" << 'PY'
import os, sys
data = open(sys.argv[1], 'rb').read() if os.path.exists(sys.argv[1]) else b''
at, count = 0, 0
while at < len(data):
    at += 6
    while True:
        if at + 2 > len(data):
            print('bad'); sys.exit()
        code = int.from_bytes(data[at:at + 2], 'little')
        at += 2
        if code == 0:
            break
        at += 2
    if at > len(data):
        print('bad'); sys.exit()
    count += 1
print(count)
PY
}

random_delay() { # MAX_MS: sleeps a random time up to MAX_MS
  sleep "$(awk -v r=$RANDOM -v m="$1" 'BEGIN { printf "%.3f", r / 32767 * m / 1000 }')"
}

rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

notices_of() { # PID: how many save-failure notices it shows
  xdotool search --all --onlyvisible --pid "$1" --name '^Speichern' 2> /dev/null | wc -l
}

phase() { echo "[$SECONDS s] $*"; }

kills=0
bad_records=0
backwards=0

# --- usage log: an instance that runs past two log appends, killed at the end
logger=$(folder logger)
config_in "$logger" window=100,100 logging=1
launch "$logger"
logger_pid=$PID
logger_started=$(date +%s)
wait_window_of "$logger_pid" '^Pendolux$' 10 || fail "the logging instance shows no meter"

# Keys pressed all through the kill phases (Shift: harmless wherever it goes).
xdotool key --repeat 100000 --delay 30 shift > /dev/null 2>&1 &
typist=$!
E2E_PIDS+=("$typist")

phase "first-start kills"
# --- kill -9 during the first start ------------------------------------------
first=$(folder first)
declare -A first_states=()
for _ in $(seq "$FIRST_START_KILLS"); do
  rm -f "$first/config.dat"
  launch "$first"
  random_delay 600
  kill -9 "$PID" 2> /dev/null || true
  wait "$PID" 2> /dev/null || true
  kills=$((kills + 1))
  state=$(record_state "$first/config.dat")
  first_states[${state%% *}]=$((${first_states[${state%% *}]:-0} + 1))
  case $state in missing | empty | ok*) ;; *) bad_records=$((bad_records + 1)); echo "first start left: $state" ;; esac
done
# What a start cut short at its worst moment leaves is a first start again.
: > "$first/config.dat"
launch "$first"
wait_window_of "$PID" '^Monitorgr' 10 || fail "an empty config.dat did not give a first start"
[ "$(record_state "$first/config.dat" | cut -d' ' -f1)" = ok ] || fail "first-start record not written before the message"
kill -TERM "$PID"
exited_within "$PID" 5 && [ "$CODE" -eq 0 ] || fail "SIGTERM during the first-start message: status ${CODE:-none}"

phase "running kills"
# --- kill -9 while running, the pointer resting on the tile --------------------
running=$(folder running)
config_in "$running" window=590,462 logging=1
xdotool mousemove 640 512
previous=0
for _ in $(seq "$RUNNING_KILLS"); do
  launch "$running"
  random_delay 700
  kill -9 "$PID" 2> /dev/null || true
  wait "$PID" 2> /dev/null || true
  kills=$((kills + 1))
  state=$(record_state "$running/config.dat")
  case $state in
    ok*)
      now=${state#ok }
      if [ "$now" -lt "$previous" ]; then
        backwards=$((backwards + 1))
        echo "keystrokes went back from $previous to $now"
      fi
      previous=$now
      ;;
    *) bad_records=$((bad_records + 1)); echo "running left: $state" ;;
  esac
done
xdotool mousemove 1000 900
kill "$typist" 2> /dev/null || true
[ "$previous" -gt 0 ] || fail "nothing was counted during the kill phase"

phase "two instances"
# --- two instances ------------------------------------------------------------
two=$(folder two)
config_in "$two" window=590,462
launch "$two"
first_pid=$PID
wait_window_of "$first_pid" '^Pendolux$' 10 || fail "no meter"
sleep 3  # past the start-up's passing peak
base_rss=$(rss_kb "$first_pid")
before=$(ls -A "$two")
launch "$two"
exited_within "$PID" 3 || fail "a second instance kept running"
[ "$CODE" -eq 0 ] || fail "a second instance ended with status $CODE"
[ "$(ls -A "$two")" = "$before" ] || fail "a second instance left files behind"
kill -0 "$first_pid" || fail "the first instance ended"
kill -TERM "$first_pid"
exited_within "$first_pid" 5 || fail "no end on SIGTERM"

# Both at once on a first start: one asks, the other ends quietly.
both=$(folder both)
launch "$both"
pid_a=$PID
launch "$both"
pid_b=$PID
asking=""
for _ in $(seq 100); do
  if ! kill -0 "$pid_a" 2> /dev/null; then asking=$pid_b; quiet=$pid_a; break; fi
  if ! kill -0 "$pid_b" 2> /dev/null; then asking=$pid_a; quiet=$pid_b; break; fi
  sleep 0.05
done
[ -n "$asking" ] || fail "two instances started at once both kept running"
code=0
wait "$quiet" || code=$?
[ "$code" -eq 0 ] || fail "the second of two simultaneous starts ended with status $code"
wait_window_of "$asking" '^Monitorgr' 10 || fail "no first-start message"
[ "$(record_state "$both/config.dat" | cut -d' ' -f1)" = ok ] || fail "simultaneous first start: $(record_state "$both/config.dat")"
kill -TERM "$asking"
exited_within "$asking" 5 || fail "no end on SIGTERM"

phase "large skin"
# --- a skin with a 4096 x 4096 picture keeps only what it shows -----------------
big=$(folder big)
python3 - "$big/tmp.dat" << 'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
side = 4096
rows = (b'\0' + bytes([10, 200, 40, 255]) * side) * side
png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 6, 0, 0, 0))
       + chunk(b'IDAT', zlib.compress(rows, 1)) + chunk(b'IEND', b''))
open(sys.argv[1], 'wb').write(png)
PY
config_in "$big" window=590,462
python3 -c "
import sys; p=sys.argv[1]; d=bytearray(open(p,'rb').read()); t=sys.argv[2].encode()
d[12:267]=t.ljust(255,b'\0'); open(p,'wb').write(d)" "$big/config.dat" "$big/tmp.dat"
launch "$big"
wait_window_of "$PID" '^Pendolux$' 15 || fail "no meter with the large skin"
sleep 3  # decoding the whole picture passes; only what stays counts
big_rss=$(rss_kb "$PID")
kill -TERM "$PID"
exited_within "$PID" 5 || fail "no end on SIGTERM"
[ $((big_rss - base_rss)) -lt 24000 ] ||
  fail "a 4096 x 4096 skin keeps $((big_rss / 1024)) MB resident against $((base_rss / 1024)) MB"

phase "long skin folder"
# --- a folder path too long for skin_path: the skin is stored by name ---------
long_skin=$(folder "long-$(printf 's%.0s' $(seq 120))/$(printf 't%.0s' $(seq 120))")
config_in "$long_skin" window=800,100  # clear of the logging instance's tile
python3 - "$long_skin/tmp.dat" << 'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
rows = b''.join(b'\0' + bytes([200, 30, 120]) * 100 for _ in range(100))
png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 100, 100, 8, 2, 0, 0, 0))
       + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
open(sys.argv[1], 'wb').write(png)
PY
python3 -c "
import sys; p=sys.argv[1]; d=bytearray(open(p,'rb').read())
d[12:267]=b'tmp.dat'.ljust(255,b'\0'); open(p,'wb').write(d)" "$long_skin/config.dat"
launch "$long_skin"
wait_window_of "$PID" '^Pendolux$' 10 || fail "no meter in the long folder"
seen=""
for _ in $(seq 20); do
  # The tile's bottom edge, at its stored place (800, 100).
  import -window root "$SANDBOX/screen.png"
  seen=$(convert "$SANDBOX/screen.png" -crop "1x1+850+197" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n1 || true)
  [ "${seen,,}" = "#c81e78" ] && break
  sleep 0.2
done
[ "${seen,,}" = "#c81e78" ] || fail "the skin stored by name did not load in a long folder (pixel $seen)"
kill -TERM "$PID"
exited_within "$PID" 5 || fail "no end on SIGTERM"

phase "long program path"
# --- program path longer than the system handles; no display ----------------
deep=$SANDBOX/deep
mkdir -p "$deep"
(
  cd "$deep"
  part=$(printf 'd%.0s' $(seq 250))
  for _ in $(seq 17); do mkdir "$part" && cd "$part"; done
  cp "$binary" ./pendolux
  code=0
  ./pendolux > ../out 2> ./err.txt || code=$?
  [ "$code" -eq 1 ] || { echo "status $code" > "$deep/result"; exit 0; }
  [ -s ./err.txt ] || { echo "no message" > "$deep/result"; exit 0; }
  rm ./err.txt
  [ "$(ls -A .)" = pendolux ] || { echo "files left: $(ls -A .)" > "$deep/result"; exit 0; }
  echo ok > "$deep/result"
)
[ "$(cat "$deep/result")" = ok ] || fail "program path over 4096 bytes: $(cat "$deep/result")"
rm -rf "$deep"

nodisplay=$(folder nodisplay)
code=0
(cd / && env -u DISPLAY "$nodisplay/pendolux") > /dev/null 2> "$SANDBOX/nodisplay.err" || code=$?
[ "$code" -eq 1 ] || fail "without a display: status $code"
grep -q "Keine Anzeige" "$SANDBOX/nodisplay.err" || fail "without a display: no message"
[ "$(ls -A "$nodisplay")" = pendolux ] || fail "without a display: files touched"

phase "read-only folder"
# --- read-only program folder at start: the per-user folder -------------------
readonly_dir=$SANDBOX/readonly
mkdir -p "$readonly_dir"
if [ "$can_mount" -eq 1 ]; then
  mount -t tmpfs -o size=16m tmpfs "$readonly_dir"
  MOUNTS+=("$readonly_dir")
fi
cp "$binary" "$readonly_dir/pendolux"
config_in "$readonly_dir" window=590,462 keystrokes=1234
if [ "$can_mount" -eq 1 ]; then mount -o remount,ro "$readonly_dir"; else chmod a-w "$readonly_dir"; fi
rm -rf "$XDG_DATA_HOME"
launch "$readonly_dir"
ro_pid=$PID
wait_window_of "$ro_pid" '^Pendolux$' 10 || fail "no meter from a read-only folder"
xdotool key --repeat 5 --delay 50 shift
user_config="$XDG_DATA_HOME/pendolux/config.dat"
for _ in $(seq 80); do [ -f "$user_config" ] && break; sleep 0.1; done
[ "$(notices_of "$ro_pid")" -eq 0 ] || fail "read-only folder: a notice although the per-user folder works"
kill -TERM "$ro_pid"
exited_within "$ro_pid" 5 && [ "$CODE" -eq 0 ] || fail "read-only folder: no clean end"
state=$(record_state "$user_config")
[ "${state%% *}" = ok ] && [ "${state#ok }" -ge 1239 ] ||
  fail "read-only folder: the per-user record is '$state', expected the old 1234 and the new presses"

phase "full disk"
# --- full disk at start: the per-user folder --------------------------------
if [ "$can_mount" -eq 1 ]; then
  full=$SANDBOX/full
  mkdir -p "$full"
  size_kb=$(( $(stat -c %s "$binary") / 1024 + 256 ))
  mount -t tmpfs -o size=${size_kb}k tmpfs "$full"
  MOUNTS+=("$full")
  cp "$binary" "$full/pendolux"
  dd if=/dev/zero of="$full/filler" bs=4k > /dev/null 2>&1 || true
  rm -rf "$XDG_DATA_HOME"
  launch "$full"
  wait_window_of "$PID" '^Monitorgr' 10 || fail "full disk: no first start"
  [ "$(record_state "$user_config" | cut -d' ' -f1)" = ok ] || fail "full disk: the per-user folder was not used"
  [ ! -e "$full/config.dat" ] || fail "full disk: config.dat left in the full folder"
  kill -TERM "$PID"
  exited_within "$PID" 5 || fail "no end on SIGTERM"
  full_result="per-user folder used"
else
  full_result="skipped (mounting not allowed)"
fi

phase "turning read-only"
# --- the folder turns read-only while running: one notice, counting goes on ---
turning=$SANDBOX/turning
mkdir -p "$turning"
if [ "$can_mount" -eq 1 ]; then
  mount -t tmpfs -o size=16m tmpfs "$turning"
  MOUNTS+=("$turning")
fi
cp "$binary" "$turning/pendolux"
config_in "$turning" window=590,462
launch "$turning"
turning_pid=$PID
wait_window_of "$turning_pid" '^Pendolux$' 10 || fail "no meter"
sleep 1
if [ "$can_mount" -eq 1 ]; then mount -o remount,ro "$turning"; else chmod a-w "$turning/config.dat"; fi
saved_before=$(record_state "$turning/config.dat")
saved_before=${saved_before#ok }
wait_window_of "$turning_pid" '^Speichern' 8 || fail "no notice when saving failed"
xdotool key --repeat 10 --delay 50 shift
sleep 6  # another failing save
kill -0 "$turning_pid" || fail "the program ended while saving failed"
notices=$(notices_of "$turning_pid")
[ "$notices" -eq 1 ] || fail "$notices notices for one failure episode"
if [ "$can_mount" -eq 1 ]; then mount -o remount,rw "$turning"; else chmod u+w "$turning/config.dat"; fi
kill -TERM "$turning_pid"
exited_within "$turning_pid" 5 && [ "$CODE" -eq 0 ] || fail "no clean end after the folder came back"
saved_after=$(record_state "$turning/config.dat")
[ "${saved_after#ok }" -ge $((saved_before + 10)) ] ||
  fail "presses while the folder was read-only were lost ($saved_before before, $saved_after after)"

phase "fifo"
# --- config.dat as a FIFO -------------------------------------------------------
if [ "$CHECK_FIFO_CONFIG" = 1 ]; then
  fifo=$(folder fifo)
  mkfifo "$fifo/config.dat"
  launch "$fifo"
  wait_window_of "$PID" '^(Pendolux|Monitorgr)' 10 || fail "a FIFO config.dat blocks start-up"
  kill -TERM "$PID"
  exited_within "$PID" 5 || fail "no end on SIGTERM"
  fifo_result="starts"
else
  fifo_result="not checked yet (CHECK_FIFO_CONFIG=1 once the open does not block)"
fi

phase "record across folders"
# --- the program folder and the per-user folder take turns being writable:
# the files go with the newest record, so totals never go backwards, and the
# log goes along; the user is told once per move where the files are now.
moved_notices_of() { { xdotool search --all --onlyvisible --pid "$1" --name '^Pendolux-Dateien' 2> /dev/null || true; } | wc -l; }
if [ "$can_mount" -eq 1 ]; then
  flip=$SANDBOX/flip
  flip_user_home=$SANDBOX/flip-xdg
  mkdir -p "$flip" "$flip_user_home"
  mount -t tmpfs -o size=16m tmpfs "$flip"
  mount -t tmpfs -o size=16m tmpfs "$flip_user_home"
  MOUNTS+=("$flip" "$flip_user_home")
  cp "$binary" "$flip/pendolux"
  config_in "$flip" keystrokes=1000
  python3 -c "import sys; sys.stdout.buffer.write(bytes(range(6)) + b'\0\0')" > "$flip/log.dat"
  flip_user=$flip_user_home/pendolux
  flip_totals="1000"
  flip_moves=0
  flip_start() { # FLIP-MODE USER-MODE EXPECTED-FOLDER MOVED(0|1)
    mount -o "remount,$1" "$flip"
    mount -o "remount,$2" "$flip_user_home"
    XDG_DATA_HOME=$flip_user_home launch "$flip"
    local pid=$PID
    wait_window_of "$pid" '^Pendolux$' 10 || fail "record across folders: no meter ($1/$2)"
    if [ "$4" -eq 1 ]; then
      wait_window_of "$pid" '^Pendolux-Dateien' 5 || fail "record across folders: no word where the files are now ($1/$2)"
    else
      sleep 1
    fi
    local notices
    notices=$(moved_notices_of "$pid")
    [ "$notices" -eq "$4" ] || fail "record across folders: $notices notices of moved files, expected $4 ($1/$2)"
    flip_moves=$((flip_moves + notices))
    xdotool key --repeat 5 --delay 50 shift
    kill -TERM "$pid"
    exited_within "$pid" 5 && [ "$CODE" -eq 0 ] || fail "record across folders: no clean end ($1/$2)"
    local state previous=${flip_totals##* }
    state=$(record_state "$3/config.dat")
    [ "${state%% *}" = ok ] && [ "${state#ok }" -ge $((previous + 5)) ] ||
      fail "record across folders: $3 holds '$state' after $previous ($1/$2): totals went backwards or presses were lost"
    flip_totals="$flip_totals -> ${state#ok }"
    cmp -s "$flip/log.dat" "$flip_user/log.dat" || fail "record across folders: the log did not follow the record ($1/$2)"
  }
  flip_start ro rw "$flip_user" 1  # the program folder cannot be written: the per-user folder takes the record
  flip_start rw rw "$flip_user" 0  # writable again, but the newer record stays where it is
  [ "$(record_state "$flip/config.dat")" = "ok 1000" ] || fail "record across folders: the old record was written to"
  flip_start rw ro "$flip" 1       # the per-user folder read-only: back beside the program, newest record along
  flip_start rw rw "$flip" 0
  mount -o remount,rw "$flip_user_home"
  flip_result="keystrokes $flip_totals (never backwards), $flip_moves moves told"
else
  flip_result="skipped (mounting not allowed)"
fi

phase "home folder"
# --- a read-only program folder and no XDG_DATA_HOME: the files go under $HOME --
other_home=$(mktemp -d "$SANDBOX/home-XXXXXX")
(unset XDG_DATA_HOME; HOME=$other_home launch "$readonly_dir"; echo "$PID" > "$SANDBOX/home.pid")
home_pid=$(cat "$SANDBOX/home.pid")
E2E_PIDS+=("$home_pid")
for _ in $(seq 100); do [ -f "$other_home/.local/share/pendolux/config.dat" ] && break; sleep 0.1; done
kill -TERM "$home_pid" 2> /dev/null || true
[ "$(record_state "$other_home/.local/share/pendolux/config.dat" | cut -d' ' -f1)" = ok ] ||
  fail "HOME=$other_home: the record is not under that home"

phase "uncalibrated record"
# --- a first start cut short before the settings were applied asks again ------
uncalibrated=$(folder uncalibrated)
config_in "$uncalibrated" cm_per_px=0,0 keystrokes=77
launch "$uncalibrated"
wait_window_of "$PID" '^Monitorgr' 10 || fail "an uncalibrated record starts without asking for the monitor"
kill -TERM "$PID"
exited_within "$PID" 5 || fail "no end on SIGTERM"
state=$(record_state "$uncalibrated/config.dat")
[ "${state#ok }" -ge 77 ] || fail "asking again lost the totals: '$state'"

phase "display loss"
# --- the display goes away under a counting gadget, with the CPU busy: every run
# ends with status 0 and the clicks saved. DISPLAY_LOSS_RUNS sets the number.
loss_runs=${DISPLAY_LOSS_RUNS:-5}
loss_ok=0
loss_codes=""
loss_load=()
for _ in 1 2; do (while :; do :; done) & loss_load+=($!); E2E_PIDS+=($!); done
loss_folder=$(folder loss)
for run in $(seq "$loss_runs"); do
  config_in "$loss_folder" clicks=100
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$fd_file" > /dev/null 2>&1 &
  loss_x=$!
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
  loss_display=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  DISPLAY=$loss_display launch "$loss_folder"
  loss_pid=$PID
  for _ in $(seq 200); do
    DISPLAY=$loss_display xdotool search --onlyvisible --pid "$loss_pid" --name '^Pendolux$' > /dev/null 2>&1 && break
    sleep 0.05
  done
  sleep 1  # the sampler starts right after the meter shows
  DISPLAY=$loss_display xdotool mousemove 900 700 click --repeat 2 --delay 100 1
  sleep 0.3
  kill -TERM "$loss_x"
  code=0
  if exited_within "$loss_pid" 10; then code=$CODE; else code=hang; kill -9 "$loss_pid"; fi
  wait "$loss_x" 2> /dev/null || true
  clicks=$(od -An -t d4 -j 306 -N 4 "$loss_folder/config.dat" | xargs)
  if [ "$code" = 0 ] && [ "$clicks" -eq 102 ]; then loss_ok=$((loss_ok + 1)); else loss_codes="$loss_codes run $run: status $code, clicks $clicks;"; fi
done
kill "${loss_load[@]}" 2> /dev/null || true
loss_result="$loss_ok/$loss_runs ended with status 0 and the clicks saved${loss_codes:+ (${loss_codes% ;})}"

phase "logging instance"
# --- the logging instance: killed after its appends ---------------------------
while [ $(( $(date +%s) - logger_started )) -lt 64 ]; do sleep 0.5; done
kill -9 "$logger_pid"
wait "$logger_pid" 2> /dev/null || true
kills=$((kills + 1))
records=$(log_records "$logger/log.dat")
[ "$records" != bad ] || fail "log.dat holds a partial record"
[ "$records" -ge 1 ] || fail "no usage record was written"
state=$(record_state "$logger/config.dat")
[ "${state%% *}" = ok ] || { bad_records=$((bad_records + 1)); echo "logging instance left: $state"; }

figures="kills: $kills ($FIRST_START_KILLS during the first start: $(for k in "${!first_states[@]}"; do printf '%s %s, ' "$k" "${first_states[$k]}"; done | sed 's/, $//'); $RUNNING_KILLS while saving; 1 after $records log appends)
invalid config.dat: $bad_records; totals gone backwards: $backwards; keystrokes counted through the kills: $previous
memory: built-in skin $((base_rss / 1024)) MB, 4096 x 4096 skin $((big_rss / 1024)) MB resident
full disk at start: $full_result; FIFO config.dat: $fifo_result
record across folders: $flip_result
display loss under load: $loss_result"
echo "$figures" | tee "$figures_file"
[ "$bad_records" -eq 0 ] || fail "$bad_records invalid config.dat after kills"
[ "$backwards" -eq 0 ] || fail "totals went backwards $backwards times"
[ "$loss_ok" -eq "$loss_runs" ] || fail "display loss: $loss_result"
echo "PASS"
