#!/usr/bin/python3
"""Injects input into GNOME Shell through Mutter's remote desktop API,
reading the commands fake_input.c takes from standard input:
    rel DX DY | button CODE 0|1 | key CODE 0|1 | wait MS
Absolute positions need a screen-cast stream; park the pointer with a long
relative move instead ("rel -5000 -5000" ends at 0,0)."""
import sys
import time

import dbus

bus = dbus.SessionBus()
remote = bus.get_object('org.gnome.Mutter.RemoteDesktop', '/org/gnome/Mutter/RemoteDesktop')
path = remote.CreateSession(dbus_interface='org.gnome.Mutter.RemoteDesktop')
session = dbus.Interface(bus.get_object('org.gnome.Mutter.RemoteDesktop', path),
                         'org.gnome.Mutter.RemoteDesktop.Session')
session.Start()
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
    else:
        print(f'gnome_input: unknown command {verb}', file=sys.stderr)
session.Stop()
