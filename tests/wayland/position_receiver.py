#!/usr/bin/python3
"""Stands in for the gadget on the session bus: owns its name, takes the
compositor's Positions calls and writes what arrived to a JSON file after
each call (calls, triples, largest batch, signatures, path travel, the first and
last position, how many differ from the one before (and the first
thousand of those), whether time stamps ever went back).

    position_receiver.py OUTPUT.json
"""
import json
import os
import math
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BUS_NAME = 'io.github.pendolux.Pendolux'
OBJECT_PATH = '/io/github/pendolux/Pendolux'
INTERFACE = 'io.github.pendolux.PointerPositions1'


class Receiver(dbus.service.Object):
    def __init__(self, bus, output):
        super().__init__(bus, OBJECT_PATH)
        self.output = output
        self.state = dict(calls=0, triples=0, largest=0, signatures=[], travel=0.0,
                          first=None, last=None, distinct=0, time_back=False, ragged=False,
                          points=[])
        self.last_time = None
        self.save()

    @dbus.service.method(INTERFACE, in_signature=None, out_signature='', byte_arrays=False,
                         message_keyword='message')
    def Positions(self, values, message=None):
        s = self.state
        signature = message.get_signature()
        if signature not in s['signatures']:
            s['signatures'].append(signature)
        numbers = [float(v) for v in values]
        if len(numbers) % 3:
            s['ragged'] = True
        s['calls'] += 1
        s['triples'] += len(numbers) // 3
        s['largest'] = max(s['largest'], len(numbers) // 3)
        for i in range(0, len(numbers) - 2, 3):
            t, x, y = numbers[i:i + 3]
            if self.last_time is not None and t < self.last_time:
                s['time_back'] = True
            self.last_time = t
            if s['last'] is None:
                s['first'] = [x, y]
            else:
                s['travel'] += math.hypot(x - s['last'][0], y - s['last'][1])
            if s['last'] != [x, y]:
                s['distinct'] += 1
                if len(s['points']) < 1000:
                    s['points'].append([x, y])
            s['last'] = [x, y]
        self.save()

    def save(self):
        with open(self.output + '.new', 'w') as f:
            json.dump(self.state, f)
        os.replace(self.output + '.new', self.output)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    receiver = Receiver(bus, sys.argv[1])
    GLib.MainLoop().run()
    del name, receiver


if __name__ == '__main__':
    main()
