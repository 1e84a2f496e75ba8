#!/usr/bin/python3
"""Injects input into GNOME Shell through Mutter's remote desktop API,
reading the commands fake_input.c takes from standard input:
    rel DX DY | button CODE 0|1 | key CODE 0|1 | wait MS | zigzag N HZ
Absolute positions need a screen-cast stream; park the pointer with a long
relative move instead ("rel -5000 -5000" ends at 0,0)."""
import sys
import time

import dbus

bus = dbus.SessionBus()
remote = bus.get_object('org.gnome.Mutter.RemoteDesktop', '/org/gnome/Mutter/RemoteDesktop')
# A busy shell may take long to answer the first call.
path = remote.CreateSession(dbus_interface='org.gnome.Mutter.RemoteDesktop', timeout=180)
session = dbus.Interface(bus.get_object('org.gnome.Mutter.RemoteDesktop', path),
                         'org.gnome.Mutter.RemoteDesktop.Session')
session.Start(timeout=180)
for line in sys.stdin:
    words = line.split()
    if len(words) < 2:
        continue
    verb, args = words[0], [float(w) for w in words[1:]]
    if verb == 'rel':
        session.NotifyPointerMotionRelative(dbus.Double(args[0]), dbus.Double(args[1]))
    elif verb == 'button':
        session.NotifyPointerButton(dbus.Int32(int(args[0])), dbus.Boolean(args[1] != 0))
    elif verb == 'key':
        session.NotifyKeyboardKeycode(dbus.UInt32(int(args[0])), dbus.Boolean(args[1] != 0))
    elif verb == 'wait':
        time.sleep(args[0] / 1000)
    elif verb == 'zigzag':
        start = time.monotonic()
        for i in range(int(args[0])):
            time.sleep(max(0.0, start + i / args[1] - time.monotonic()))
            sign = -1 if i % 2 else 1
            # Paced by us, not by the replies: a busy shell falls behind and
            # catches up, as with a real mouse.
            session.NotifyPointerMotionRelative(dbus.Double(4 * sign), dbus.Double(3 * sign),
                                                ignore_reply=True)
        # Returns once the shell has handled every move before it.
        session.NotifyPointerMotionRelative(dbus.Double(0), dbus.Double(0), timeout=600)
    else:
        print(f'gnome_input: unknown command {verb}', file=sys.stderr)
session.Stop()
