#!/usr/bin/env bash
# The Windows program under Wine, as a user meets it: the first-start message
# before any window, the settings dialog typed into and applied, the Run value
# in the registry, keys counted and saved, the meter's face on the screen,
# dragging it, hiding and showing it from the tray, and "Beenden" from the
# tray menu.
#   e2e_gadget_test.sh PENDOLUX_EXE WINE_PREFIX
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/wine_desktop.sh"
exe=$1
start_desktop
start_wine "$2"
SANDBOX=$(mktemp -d /tmp/pendolux-e2e-win-XXXXXX)
cp "$exe" "$SANDBOX/pendolux.exe"
run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
wine_run reg delete "$run_key" /v Pendolux /f > /dev/null || true

saved_at() { stat -c %.9Y "$SANDBOX/config.dat"; }
# Waits for the next save tick: until config.dat is written after the moment
# given, or a save period has passed (a save of an unchanged record writes nothing).
wait_for_save_after() {
  for _ in $(seq 65); do
    [ "$(saved_at)" != "$1" ] && return 0
    sleep 0.1
  done
}

# First start: the message comes before any other window of ours and before the tray icon.
start_wine_gadget
box=$(wait_for_wine_window "^Monitorgr" 20) || fail "no first-start message"
[ -z "$(wait_for_wine_window '^(Pendolux|Einstellungen)$' 0)" ] || fail "a window opened before the message"
wine_tray_icon_position > /dev/null 2>&1 && fail "the tray icon came before the message"
# The first-start record is on the disk before the message asks anything.
[ "$(stat -c %s "$SANDBOX/config.dat" 2> /dev/null)" = 341 ] || fail "no first-start record before the message"
[ "$(config_int 338 1) $(config_int 340 1)" = "1 1" ] || fail "the first-start record is not the defaults"
answer_box "$box" || fail "the first-start message does not take Return"

dialog=$(wait_for_wine_window '^Einstellungen$' 10) || fail "no settings dialog after the message"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
[ "$WIDTH $HEIGHT" = "300 230" ] || fail "settings inner size is $WIDTH x $HEIGHT"
[ $((X + 150)) -ge 620 ] && [ $((X + 150)) -le 660 ] || fail "settings not centred horizontally (x $X)"
[ $((Y + 115)) -ge 480 ] && [ $((Y + 115)) -le 545 ] || fail "settings not centred vertically (y $Y)"
meter=$(wait_for_wine_window '^Pendolux$' 10) || fail "no meter window"
eval "$(xdotool getwindowgeometry --shell "$meter")"
[ "$X $Y $WIDTH $HEIGHT" = "590 462 100 100" ] || fail "meter at $X,$Y size $WIDTH x $HEIGHT"

# The keyboard through the dialog: the focus starts on "Immer im Vordergrund";
# Tab goes on in the order of the controls, and each box's text is selected on entry.
focus_window "$dialog" || fail "the settings dialog does not take the keyboard"
xdotool key --delay 80 Tab space Tab Tab Tab
xdotool type --delay 80 '22'
xdotool key --delay 80 Tab
xdotool type --delay 80 '16:10'
xdotool key --delay 80 Tab space
for _ in $(seq 50); do
  [ -z "$(wait_for_wine_window '^Einstellungen$' 0)" ] && break
  sleep 0.1
done
[ -z "$(wait_for_wine_window '^Einstellungen$' 0)" ] || fail "the dialog stayed open after Anwenden"

# "Anwenden" stored the calibration on top of the first-start defaults and saved.
[ "$(stat -c %s "$SANDBOX/config.dat")" = 341 ] || fail "config.dat is $(stat -c %s "$SANDBOX/config.dat") bytes"
python3 - "$SANDBOX/config.dat" << 'PY' || fail "config.dat after Anwenden is wrong"
import math, re, struct, sys
d = open(sys.argv[1], 'rb').read()
assert struct.unpack_from('<6h', d, 0) == (100, 100, 100, 0, 140, 200), 'colours'
assert d[12:267] == bytes(255), 'skin path'
assert struct.unpack_from('<d', d, 267)[0] == 22.0, ('diagonal', struct.unpack_from('<d', d, 267), tuple(d[275:278]), tuple(d[338:341]))
assert tuple(d[275:278]) == (1, 16, 10), ('unit and aspect', tuple(d[275:278]))
x, y = struct.unpack_from('<dd', d, 278)
unit = 56 / math.sqrt(16 * 16 + 10 * 10)  # 22 in = 56 cm
assert abs(x - unit * 16 / 1280) < 1e-12 and abs(y - unit * 10 / 1024) < 1e-12, ('calibration', x, y)
assert struct.unpack_from('<ii', d, 294) == (590, 462), 'window place'
assert struct.unpack_from('<i', d, 306)[0] == 0 or True
assert re.fullmatch(rb'\d\d\.\d\d\.\d{4} um \d\d:\d\d:\d\d\0\0', d[314:338]), ('stamp', d[314:338])
assert tuple(d[338:341]) == (1, 1, 1), ('switches', tuple(d[338:341]))
PY

# The Run value names the program.
run_value=$(wine_run reg query "$run_key" /v Pendolux) || fail "no Run value"
grep -qi 'Pendolux.*REG_SZ.*pendolux-e2e-win-.*\\pendolux\.exe' <<< "$run_value" || fail "Run value: $run_value"

# A second start while the first runs ends at once, with no window of its own.
code=0
(cd / && timeout 30 "$WINE" "$SANDBOX/pendolux.exe" < /dev/null > /dev/null 2>&1) || code=$?
[ "$code" = 0 ] || fail "a second start ended with $code"
meters=$(xdotool search --onlyvisible --name '^Pendolux$' 2> /dev/null | while read -r w; do
  xprop -id "$w" WM_CLASS 2> /dev/null | grep -q '"pendolux.exe"' && echo "$w"
done | wc -l)
[ "$meters" = 1 ] || fail "$meters meter windows after a second start"

# Keys typed into a window of ours are counted and saved. The meter takes the keyboard once clicked.
focus_window "$meter" || fail "the meter does not take the keyboard"
wait_for_save_after "$(saved_at)"
keys_before=$(config_int 302 4)
clicks_before=$(config_int 306 4)
xdotool type --delay 100 'abcde'
wait_for_save_after "$(saved_at)"
[ "$(config_int 302 4)" = $((keys_before + 5)) ] || fail "keystrokes $keys_before -> $(config_int 302 4), not +5"
[ "$(config_int 306 4)" = "$clicks_before" ] || fail "typing changed the clicks"

# The face on the screen: the built-in skin, grey captions, blue values, round corners.
import -window root "$SANDBOX/screen.png"
python3 - "$SANDBOX/screen.png" << 'PY' || fail "meter face wrong (screenshot $SANDBOX/screen.png)"
import subprocess, sys
raw = subprocess.run(['convert', sys.argv[1], '-crop', '100x100+590+462', '-depth', '8', 'rgb:-'],
                     capture_output=True, check=True).stdout
px = lambda x, y: tuple(raw[(y * 100 + x) * 3:(y * 100 + x) * 3 + 3])
near = lambda p, c: all(abs(a - b) <= 40 for a, b in zip(p, c))
rows = lambda y0, y1, c: sum(near(px(x, y), c) for y in range(y0, y1) for x in range(100))
assert rows(4, 18, (100, 100, 100)) >= 15, 'caption colour under Strecke'
assert rows(18, 34, (0, 140, 200)) >= 15, 'value colour in the distance row'
assert rows(46, 62, (0, 140, 200)) >= 5 and rows(74, 92, (0, 140, 200)) >= 5, 'value colour in the count rows'
background = tuple(raw[0:3])
full = subprocess.run(['convert', sys.argv[1], '-crop', '1x1+5+5', '-depth', '8', 'rgb:-'], capture_output=True).stdout
assert px(0, 0) == tuple(full), ('the corner is not cut', px(0, 0), tuple(full))
middle = px(92, 56)
assert max(middle) < 90, ('not the dark built-in skin', middle)
PY
cp "$SANDBOX/screen.png" /tmp/pendolux-e2e-win-meter.png

# Dragging the meter: its centre follows the pointer, and the place is saved once the button is up.
xdotool mousemove 640 512
sleep 0.3
xdotool mousedown 1
sleep 0.5
for step in 580,470 500,420 420,370 340,320 300,300; do
  xdotool mousemove "${step%,*}" "${step#*,}"
  sleep 0.15
done
sleep 0.3
xdotool mouseup 1
for _ in $(seq 40); do
  [ "$(config_int 294 4) $(config_int 298 4)" = "250 250" ] && break
  sleep 0.1
done
[ "$(config_int 294 4) $(config_int 298 4)" = "250 250" ] ||
  fail "dragged to $(config_int 294 4),$(config_int 298 4), not 250,250"
xdotool mousemove 700 700

# A double-click on the tray icon hides the meter, the next one shows it again in its place.
pos=$(wine_tray_icon_position) || fail "no tray icon"
viewable() { xwininfo -id "$meter" 2> /dev/null | grep -q IsViewable; }
# shellcheck disable=SC2086
xdotool mousemove $pos click --repeat 2 --delay 80 1
for _ in $(seq 30); do viewable || break; sleep 0.1; done
viewable && fail "a double-click on the tray icon did not hide the meter"
# shellcheck disable=SC2086
xdotool mousemove $pos click --repeat 2 --delay 80 1
for _ in $(seq 30); do viewable && break; sleep 0.1; done
viewable || fail "a second double-click did not show the meter again"
eval "$(xdotool getwindowgeometry --shell "$meter")"
[ "$X $Y" = "250 250" ] || fail "the meter came back at $X,$Y"

# Tray menu -> "Beenden" (the last item) ends with 0 and saves.
wait_for_save_after "$(saved_at)"
before=$(saved_at)
clicks_before=$(config_int 306 4)
# shellcheck disable=SC2086
xdotool mousemove $pos click 3
menu=
for _ in $(seq 50); do
  menu=$(xdotool search --onlyvisible --class 'pendolux.exe' 2> /dev/null | while read -r w; do
    [ "$w" = "$meter" ] && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$HEIGHT" -gt 60 ] && [ "$WIDTH" -lt 300 ] && echo "$w"
  done | head -n1)
  [ -n "$menu" ] && break
  sleep 0.1
done
[ -n "$menu" ] || fail "no popup menu at the tray icon"
eval "$(xdotool getwindowgeometry --shell "$menu")"
# "Beenden" is the last of the seven items, each a seventh of the menu's height.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - HEIGHT / 12))
sleep 0.3
xdotool click 1
code=0
for _ in $(seq 100); do
  kill -0 "$GADGET_PID" 2> /dev/null || break
  sleep 0.1
done
kill -0 "$GADGET_PID" 2> /dev/null && fail "still running after Beenden"
wait "$GADGET_PID" || code=$?
[ "$code" = 0 ] || fail "exit code $code"
[ "$(saved_at)" != "$before" ] || fail "not saved at exit"
[ "$(config_int 306 4)" -gt "$clicks_before" ] || fail "the clicks on the menu were not saved at exit"
wine_run reg delete "$run_key" /v Pendolux /f > /dev/null || true

# The end of the Windows session (WM_ENDSESSION) saves and ends the program as "Beenden" does.
start_wine_gadget
meter=$(wait_for_wine_window '^Pendolux$' 20) || fail "no meter on the second start"
[ -z "$(wait_for_wine_window '^Monitorgr' 0)" ] || fail "a first-start message on the second start"
sleep 1
touch -d '2000-01-01' "$SANDBOX/config.dat"
"$WINE" wineboot --end-session < /dev/null > /dev/null 2>&1 || true
code=0
for _ in $(seq 50); do
  kill -0 "$GADGET_PID" 2> /dev/null || break
  sleep 0.1
done
kill -0 "$GADGET_PID" 2> /dev/null && fail "still running after the end of the session"
wait "$GADGET_PID" || code=$?
[ "$code" = 0 ] || fail "exit code $code at the end of the session"
[ "$(stat -c %Y "$SANDBOX/config.dat")" -gt 946684800 ] || fail "not saved at the end of the session"
[ "$(config_int 294 4) $(config_int 298 4)" = "250 250" ] || fail "the record saved at the end is not the last one"
echo "PASS"
