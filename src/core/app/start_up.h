#pragma once
// The first steps of every start, the same for each front end: the display
// size, the sampler's jump limit and the record, with the first-start path.
// The front end shows the message and the dialog.
#include <functional>

namespace pendolux {

struct FirstStartSteps {
    std::function<void()> record_loaded;             // from now on the record may be saved
    std::function<void()> show_first_start_message;  // returns after OK
    std::function<void()> open_settings_dialog;
};

// Steps 1-4 of start-up. On a first start the fresh record reaches the file
// (the reset's save) before the message: a start cut short there must not
// leave an empty config.dat behind. A record without a calibration asks as a
// first start does (message and dialog), without the reset.
void measure_display_and_load_record(const FirstStartSteps& steps);

}  // namespace pendolux
