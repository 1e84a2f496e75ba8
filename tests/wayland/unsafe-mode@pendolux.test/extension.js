// Test helper: lets the tests take screenshots over org.gnome.Shell.Screenshot,
// which GNOME Shell otherwise allows only to its own tools.
'use strict';

function init() {
}

function enable() {
    global.context.unsafe_mode = true;
}

function disable() {
    global.context.unsafe_mode = false;
}
