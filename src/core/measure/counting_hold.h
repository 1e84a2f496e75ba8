#pragma once
// Counting can be held: by the user's pause, and while the session is locked.
// Held input still moves the key state and the pointer's previous position,
// so nothing held is counted later and no travel accrues across the hold.
namespace pendolux {

// The user's pause; any thread.
void set_counting_paused(bool paused);
bool counting_paused();

// Sampler thread, once per cycle or batch, after the input is taken: whether
// what is counted next is to be held. A session locked at any time since the
// previous call holds it, so input that arrived before the unlock was
// noticed (the keys that unlocked it) is not counted.
bool counting_hold_wanted();
// Sampler thread: holds counting or lets it go on.
void hold_counting(bool held);
// Whether counting is held now; any thread.
bool counting_held();

}  // namespace pendolux
