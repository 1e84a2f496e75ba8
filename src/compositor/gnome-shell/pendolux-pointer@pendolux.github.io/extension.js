// Hands every pointer position GNOME Shell sees to Pendolux, in batches.
// Entry point for GNOME Shell 45 and later (ES modules). GNOME Shell 43 and
// 44 load extension/__init__.js instead: their importer prefers a folder to a
// file of the same name.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Meta from 'gi://Meta';

import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

const BUS_NAME = 'io.github.pendolux.Pendolux';
const OBJECT_PATH = '/io/github/pendolux/Pendolux';
const INTERFACE = 'io.github.pendolux.PointerPositions1';
const BATCH_MS = 250;
const MAX_TRIPLES = 4096;

function cursorTracker() {
    if (global.backend && global.backend.get_cursor_tracker)
        return global.backend.get_cursor_tracker();
    return Meta.CursorTracker.get_for_display(global.display);
}

// Fire and forget: no reply is asked for, so a gadget that is not running
// costs one message to the bus and nothing else.
function send(values) {
    const message = Gio.DBusMessage.new_method_call(BUS_NAME, OBJECT_PATH, INTERFACE, 'Positions');
    message.set_body(new GLib.Variant('(ad)', [values]));
    message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED | Gio.DBusMessageFlags.NO_AUTO_START);
    try {
        Gio.DBus.session.send_message(message, Gio.DBusSendMessageFlags.NONE);
    } catch (e) {
        // The session bus is gone; the positions of this batch are lost with it.
    }
}

export default class PendoluxPointerExtension extends Extension {
    enable() {
        this._pending = [];
        this._timer = 0;
        this._tracker = cursorTracker();
        this._handler = this._tracker.connect('position-invalidated', () => this._record());
        // A gadget that just started knows nothing of where the pointer rests:
        // it gets the position at once, the start of the path it measures.
        this._watch = Gio.bus_watch_name(Gio.BusType.SESSION, BUS_NAME, Gio.BusNameWatcherFlags.NONE,
            () => this._record(), null);
    }

    disable() {
        if (this._watch)
            Gio.bus_unwatch_name(this._watch);
        this._watch = 0;
        this._tracker.disconnect(this._handler);
        this._tracker = null;
        if (this._timer)
            GLib.source_remove(this._timer);
        this._timer = 0;
        this._flush();
    }

    _record() {
        const [x, y] = global.get_pointer();
        this._pending.push(GLib.get_monotonic_time() / 1000, x, y);
        // One timer per batch; none while the pointer rests.
        if (!this._timer) {
            this._timer = GLib.timeout_add(GLib.PRIORITY_DEFAULT, BATCH_MS, () => {
                this._timer = 0;
                this._flush();
                return GLib.SOURCE_REMOVE;
            });
        }
    }

    _flush() {
        for (let i = 0; i < this._pending.length; i += 3 * MAX_TRIPLES)
            send(this._pending.slice(i, i + 3 * MAX_TRIPLES));
        this._pending = [];
    }
}
