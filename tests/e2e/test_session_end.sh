#!/usr/bin/env bash
# The desktop session ends (logout, shutdown): the session manager asks the
# gadget to save, and what was counted since the last save reaches the file.
source "$(dirname "$0")/lib.sh"
manager=${PENDOLUX_FAKE_SESSION_MANAGER:?the fake session manager is not built}
make_sandbox "$1"
start_desktop

events="$SANDBOX/session.log"
"$manager" > "$events" 2> "$SANDBOX/session-stderr.log" &
manager_pid=$!
E2E_PIDS+=("$manager_pid")
for _ in $(seq 100); do [ -s "$events" ] && break; sleep 0.05; done
address=$(head -n1 "$events")
[ -n "$address" ] || fail "the session manager gave no address: $(cat "$SANDBOX/session-stderr.log")"

clicks_in_file() { python3 -c 'import struct,sys; print(struct.unpack_from("<i", open(sys.argv[1],"rb").read(), 306)[0])' "$SANDBOX/config.dat"; }

write_config clicks=100 window=100,100
SESSION_MANAGER=$address start_gadget
wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter"
for _ in $(seq 100); do grep -q '^registered$' "$events" && break; sleep 0.05; done
grep -q '^registered$' "$events" || fail "the gadget did not join the session"
sleep 1  # the sampler starts right after the meter shows
xdotool mousemove 900 700 click --repeat 2 --delay 100 1
sleep 0.3

kill -USR1 "$manager_pid"
code=0
wait "$GADGET_PID" || code=$?
[ "$code" -eq 0 ] || fail "ended with exit code $code at the session's end"
[ "$(clicks_in_file)" -eq 102 ] || fail "clicks before the session's end not saved ($(clicks_in_file) of 102)"
wait "$manager_pid" || fail "the session manager did not see the gadget go: $(cat "$events")"
echo "PASS"
