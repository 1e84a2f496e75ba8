#!/usr/bin/env python3
"""Compares two pictures of the seven-item popup menu, taken before and after
"Zählung anhalten" was chosen: the item's check-mark column must differ and
"Beenden"'s must not. Usage: menu_item_checked.py UNCHECKED.png CHECKED.png MARGIN"""
import subprocess
import sys


def rows(path, margin):
    size = subprocess.run(['identify', '-format', '%w %h', path], capture_output=True, check=True, text=True).stdout
    width, height = map(int, size.split())
    raw = subprocess.run(['convert', path, '-depth', '8', 'gray:-'], capture_output=True, check=True).stdout
    # The left part of each of the seven items, where a check mark goes.
    return [bytes(raw[y * width + x] for y in range(height * i // 7 + 3, height * (i + 1) // 7 - 3) for x in range(margin))
            for i in range(7)]


unchecked, checked = rows(sys.argv[1], int(sys.argv[3])), rows(sys.argv[2], int(sys.argv[3]))
assert unchecked[5] != checked[5], 'the item looks the same checked and not'
assert unchecked[6] == checked[6], '"Beenden" changed too'
