#!/usr/bin/env bash
# Every way out saves what was counted since the last save and ends with exit
# code 0: "Beenden", SIGTERM, SIGINT, SIGHUP and the display going away.
# And "--help" answers without a display and touches no file.
source "$(dirname "$0")/lib.sh"
make_sandbox "$1"

out=$(cd "$SANDBOX" && env -u DISPLAY ./pendolux --help 2> "$SANDBOX/help-stderr.log") || fail "--help did not exit with 0"
grep -q "^Aufruf: pendolux" <<< "$out" || fail "--help printed '$out'"
[ ! -s "$SANDBOX/help-stderr.log" ] || fail "--help wrote to standard error"
[ "$(ls "$SANDBOX")" = "$(printf 'help-stderr.log\npendolux')" ] || fail "--help left files: $(ls "$SANDBOX")"
rm "$SANDBOX/help-stderr.log"
err=$(env -u DISPLAY "$SANDBOX/pendolux" 2>&1 > /dev/null) && fail "started without a display"
grep -q "Keine Anzeige" <<< "$err" || fail "no German message without a display: '$err'"
[ "$(ls "$SANDBOX")" = "pendolux" ] || fail "a start without a display left files: $(ls "$SANDBOX")"

start_desktop

clicks_in_file() { python3 -c 'import struct,sys; print(struct.unpack_from("<i", open(sys.argv[1],"rb").read(), 306)[0])' "$SANDBOX/config.dat"; }

# Starts the gadget on a record with 100 clicks, clicks twice on the desktop,
# then takes the way out; the two clicks can only reach the file through it
# (the save timer's next turn is seconds away).
for way in menu TERM INT HUP display; do
  write_config clicks=100 window=100,100
  start_gadget
  wait_for_window '^Pendolux$' 10 > /dev/null || fail "$way: no meter"
  sleep 1  # the sampler starts right after the meter shows
  xdotool mousemove 900 700 click --repeat 2 --delay 100 1
  sleep 0.3
  code=0
  expected=102
  case $way in
    menu)
      expected=103  # the right click that opens the menu counts too
      quit_gadget || code=$? ;;
    display)
      kill -TERM "${E2E_PIDS[0]}"
      wait "$GADGET_PID" || code=$? ;;
    *)
      kill "-$way" "$GADGET_PID"
      wait "$GADGET_PID" || code=$? ;;
  esac
  [ "$code" -eq 0 ] || fail "$way: ended with exit code $code"
  [ "$(clicks_in_file)" -eq "$expected" ] || fail "$way: clicks before quitting not saved ($(clicks_in_file) of $expected)"
done
echo "PASS"
