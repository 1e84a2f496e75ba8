"""One usage record of log.dat as the e2e tests read it back: local seconds
(int32), the minute's distance (uint16), then (code, presses) uint16 pairs up
to a 0 code. All little-endian."""
import struct


def read_record(data, at=0):
    """Returns (when, delta, {code: presses}, end) of the record starting at `at`;
    `end` is the offset just past its closing 0 code."""
    when, delta = struct.unpack_from('<iH', data, at)
    pairs, at = {}, at + 6
    while True:
        code, = struct.unpack_from('<H', data, at)
        if code == 0:
            return when, delta, pairs, at + 2
        pairs[code] = struct.unpack_from('<H', data, at + 2)[0]
        at += 4
