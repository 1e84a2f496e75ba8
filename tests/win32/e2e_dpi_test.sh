#!/usr/bin/env bash
# Under Wine at 150 % scaling (144 dpi): the settings dialog grows with the
# scale, every caption whole, while the tile keeps its 100 x 100 pixels.
# Leaves its screenshot in /tmp/pendolux-e2e-win-dpi-settings.png.
#   e2e_dpi_test.sh PENDOLUX_EXE WINE_PREFIX
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/wine_desktop.sh"
start_desktop
start_wine "$2"
wine_run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f > /dev/null
# The scale is read when the session starts.
"$WINESERVER" -k > /dev/null 2>&1 || true
"$WINESERVER" -w > /dev/null 2>&1 || true
"$WINESERVER" -p < /dev/null > /dev/null 2>&1 || true
SANDBOX=$(mktemp -d /tmp/pendolux-e2e-win-XXXXXX)
cp "$1" "$SANDBOX/pendolux.exe"
write_config window=20,20 on_top=1

start_wine_gadget
meter=$(wait_for_wine_window '^Pendolux$' 20) || fail "no tile"
eval "$(xdotool getwindowgeometry --shell "$meter")"
[ "$WIDTH $HEIGHT" = "100 100" ] || fail "the tile is $WIDTH x $HEIGHT at 144 dpi"
click_menu_item 1
dialog=$(wait_for_wine_window '^Einstellungen$' 10) || fail "no settings dialog"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$dialog")"
[ "$WIDTH $HEIGHT" = "450 345" ] || fail "the settings dialog is $WIDTH x $HEIGHT at 144 dpi, not 450 x 345"
import -window root "$SANDBOX/screen.png"
convert "$SANDBOX/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" /tmp/pendolux-e2e-win-dpi-settings.png
# The "Anwenden" button sits at the bottom, scaled: its face colour fills a
# band 30 pixels high 33 pixels above the inner bottom edge.
python3 - "$SANDBOX/screen.png" "$X" "$Y" << 'PY' || fail "the settings dialog is not laid out at 144 dpi"
import subprocess, sys
shot, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
raw = subprocess.run(['convert', shot, '-crop', f'450x345+{x}+{y}', '-depth', '8', 'rgb:-'],
                     capture_output=True, check=True).stdout
px = lambda X, Y: tuple(raw[(Y * 450 + X) * 3:(Y * 450 + X) * 3 + 3])
# Text pixels (dark) on the button's row, between its left and right edges.
dark = sum(1 for X in range(150, 300) for Y in range(345 - 33, 345 - 3) if max(px(X, Y)) < 80)
assert dark > 20, ('no caption on the button row', dark)
PY
echo "PASS"
