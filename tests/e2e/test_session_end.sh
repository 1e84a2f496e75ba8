#!/usr/bin/env bash
# The desktop's session manager: a save that keeps the session saves and the
# gadget goes on; when the session ends (logout, shutdown) it saves, answers,
# and ends at the manager's word, with what was counted since in the file.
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

# A desktop that keeps its session (a checkpoint) asks to save without ending
# it: the gadget saves, answers, and goes on.
kill -USR2 "$manager_pid"
for _ in $(seq 100); do grep -q '^saved$' "$events" && break; sleep 0.05; done
grep -q '^saved$' "$events" || fail "no answer to the session manager's save: $(cat "$events")"
kill -0 "$GADGET_PID" 2> /dev/null || fail "the gadget ended at a save that kept the session"
[ "$(clicks_in_file)" -eq 102 ] || fail "clicks not saved at the session manager's save ($(clicks_in_file) of 102)"
xdotool mousemove 900 700 click 1
sleep 0.3

kill -USR1 "$manager_pid"
code=0
wait "$GADGET_PID" || code=$?
[ "$code" -eq 0 ] || fail "ended with exit code $code at the session's end"
[ "$(clicks_in_file)" -eq 103 ] || fail "clicks before the session's end not saved ($(clicks_in_file) of 103)"
wait "$manager_pid" || fail "the session manager did not see the gadget go: $(cat "$events")"
# It answered the logout's save before it went, as the protocol asks.
[ "$(grep -c '^saved$' "$events")" -eq 2 ] || fail "the logout's save was not answered: $(cat "$events")"
echo "PASS"
