#pragma once
// The user's pause of counting ("Zählung anhalten"): held in memory for the
// sampler (core/measure/counting_hold.h) and kept across restarts in pause.dat.
namespace pendolux {

// Start-up, once the record is loaded and before the sampler starts: takes
// the pause from pause.dat (where the files moved away from the program's
// folder and the new folder has none yet, from the one left behind). A
// missing or unreadable file, or one that does not clearly say paused, counts.
void restore_counting_pause();

// The menu item: turns the pause on or off at once and writes pause.dat. A
// failed write keeps the choice for this run and is reported like a failed save.
void toggle_counting_pause();

}  // namespace pendolux
