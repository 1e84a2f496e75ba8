// Hands every pointer position KWin sees to Pendolux, in batches.
const BUS_NAME = "io.github.pendolux.Pendolux";
const OBJECT_PATH = "/io/github/pendolux/Pendolux";
const INTERFACE = "io.github.pendolux.PointerPositions1";
const BATCH_MS = 250;
const MAX_TRIPLES = 4096;

// QJSEngine has no monotonic clock in every version; the gadget copes with
// a wall clock that jumps.
const clock = (typeof performance !== "undefined" && typeof performance.now === "function")
    ? function () { return performance.now(); }
    : function () { return Date.now(); };

let pending = [];
// One single-shot timer per batch; it does not run while the pointer rests.
const timer = new QTimer();
timer.singleShot = true;
timer.interval = BATCH_MS;

function flush() {
    // No callback: the call is not waited for, a missing gadget costs nothing.
    for (let i = 0; i < pending.length; i += 3 * MAX_TRIPLES)
        callDBus(BUS_NAME, OBJECT_PATH, INTERFACE, "Positions", pending.slice(i, i + 3 * MAX_TRIPLES));
    pending = [];
}

function record() {
    const position = workspace.cursorPos;
    pending.push(clock(), position.x, position.y);
    if (!timer.active)
        timer.start();
}

timer.timeout.connect(flush);
workspace.cursorPosChanged.connect(record);
// A gadget that just started knows nothing of where the pointer rests: when
// its window appears (it serves positions by then) it gets the position, the
// start of the path it measures. clientAdded up to Plasma 5, windowAdded from 6.
function windowAdded(window) {
    if (String(window.resourceClass) === "pendolux")
        record();
}
if (workspace.windowAdded)
    workspace.windowAdded.connect(windowAdded);
else
    workspace.clientAdded.connect(windowAdded);
