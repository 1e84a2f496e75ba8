"""Writes usage logs in the gadget's record format for the tests of pendolux-stats."""
import calendar
import random
import struct


def local_seconds(year, month, day, hour=0, minute=0, second=0):
    """Wall time counted as if it were UTC, as the gadget's time field is."""
    return calendar.timegm((year, month, day, hour, minute, second))


def record(time, distance, pairs):
    """One record: time wraps to signed 32 bits, distance and counts to 16 bits."""
    body = struct.pack("<iH", ((time + 2**31) % 2**32) - 2**31, distance & 0xFFFF)
    for code, count in sorted(pairs.items()):
        body += struct.pack("<HH", code, count & 0xFFFF)
    return body + b"\0\0"


def small_log():
    """Two working days and a Sunday morning of minute records, the same every run.

    Returns (bytes, records) with records as (time, distance, pairs)."""
    rng = random.Random(15)
    records = []
    for day, hours in ((7, range(9, 12)), (8, range(13, 15)), (13, range(10, 11))):
        for hour in hours:
            for minute in range(0, 60, 6):
                pairs = {}
                # Letters and space; E is always the busiest key.
                for code in (32, 65, 69, 78, 82, 83, 84):
                    count = rng.randrange(0, 6)
                    if count:
                        pairs[code] = count
                pairs[69] = pairs.get(69, 0) + 9
                pairs[160] = rng.randrange(1, 3)  # left Shift: no keystroke
                pairs[16] = pairs[160] + 1         # both Shifts: one from the right one
                if minute % 12 == 0:
                    pairs[1] = rng.randrange(1, 8)
                    pairs[2] = 1
                records.append((local_seconds(2026, 12, day, hour, minute), rng.randrange(0, 4000), pairs))
    return b"".join(record(*r) for r in records), records
