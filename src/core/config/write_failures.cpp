/*
 * Tracks, under one process-wide mutex, which saved files are in a failure episode, and turns only
 * the start of each episode into a notice. Notices go to a listener or wait in a queue until one
 * is set. note_write_result sets or clears a per-file flag and builds a notice only when the flag
 * goes from clear to set, while note_files_moved always builds one. Listeners are called on a copy
 * of the function with the lock released. The caption and text functions turn a notice into the
 * message and leave "%1" for the caller to fill with the folder.
 */
#include "core/config/write_failures.h"

#include <mutex>
#include <utility>
#include <vector>

namespace pendolux {
namespace {

// Slot 0 of failing is config, slot 2 is pause, and slot 1 takes every other SavedFile value, the
// usage log included.
struct Episodes {
    std::mutex lock;
    bool failing[3] = {false, false, false};
    std::function<void(const WriteFailureNotice&)> listener;
    // Kept in arrival order and handed over in that order once a non-empty listener is set.
    std::vector<WriteFailureNotice> waiting;  // until there is a listener
    // While non-empty, each new episode's notice names this folder instead of the one actually
    // written to.
    std::string unmade_user_folder;
};

Episodes& episodes() {
    // Never destroyed: a dialog thread may still save while the process exits.
    static Episodes* const instance = new Episodes;
    return *instance;
}

// An unmade folder takes precedence over the failure kind, and no_permission is worded by place;
// every other kind, none included, falls to the generic text.
const char* reason_text(const WriteFailureNotice& notice) {
    if (notice.place == FailedPlace::unmade_folder) return "der Ordner l\xE4sst sich nicht anlegen";
    switch (notice.why) {
    case platform::WriteFailure::read_only: return "der Datentr\xE4ger ist schreibgesch\xFCtzt";
    case platform::WriteFailure::disk_full: return "der Datentr\xE4ger ist voll";
    case platform::WriteFailure::no_permission:
        return notice.place == FailedPlace::file ? "die Datei ist schreibgesch\xFCtzt"
                                                 : "keine Schreibberechtigung f\xFCr den Ordner";
    default: return "Schreibfehler";
    }
}

// The listener is copied under the lock and called after it is released, so a listener that calls
// back into these functions does not deadlock; without a listener the notice is queued instead.
void deliver(WriteFailureNotice notice) {
    Episodes& e = episodes();
    std::function<void(const WriteFailureNotice&)> listener;
    {
        std::lock_guard guard(e.lock);
        if (!e.listener) {
            e.waiting.push_back(std::move(notice));
            return;
        }
        listener = e.listener;
    }
    listener(notice);
}

}  // namespace

void set_write_failure_listener(std::function<void(const WriteFailureNotice&)> listener) {
    std::vector<WriteFailureNotice> waiting;
    {
        std::lock_guard guard(episodes().lock);
        episodes().listener = std::move(listener);
        // A new listener starts with every episode closed, so a failure that is still running is
        // reported to it again on its next write.
        episodes().failing[0] = episodes().failing[1] = episodes().failing[2] = false;
        if (episodes().listener) waiting.swap(episodes().waiting);
    }
    // Handing the notices back through deliver re-checks the listener, so if it was cleared in the
    // meantime they are queued again rather than lost.
    for (WriteFailureNotice& notice : waiting) deliver(std::move(notice));
}

void set_unmade_user_folder(const std::string& folder) {
    std::lock_guard guard(episodes().lock);
    episodes().unmade_user_folder = folder;
}

void note_write_result(SavedFile file, const std::string& folder, platform::WriteFailure result) {
    Episodes& e = episodes();
    std::string unmade;
    {
        std::lock_guard guard(e.lock);
        bool& failing = e.failing[file == SavedFile::config ? 0 : file == SavedFile::pause ? 2 : 1];
        // Only a failure after a clear flag begins an episode. For example, the results fail,
        // fail, none, fail produce notices for the first and the fourth only.
        const bool begins = result != platform::WriteFailure::none && !failing;
        failing = result != platform::WriteFailure::none;
        if (!begins) return;
        unmade = e.unmade_user_folder;
    }
    WriteFailureNotice notice{file, folder, result, FailedPlace::folder};
    if (!unmade.empty()) {
        // The folder the files should have gone to, not the one they fell back on.
        notice.folder = unmade;
        notice.place = FailedPlace::unmade_folder;
    } else if (result == platform::WriteFailure::no_permission && platform::folder_writable(folder)) {
        notice.place = FailedPlace::file;
    }
    deliver(std::move(notice));
}

// Bypasses the episode flags; why == none is what marks this notice as the move.
void note_files_moved(const std::string& folder) {
    deliver(WriteFailureNotice{SavedFile::all, folder, platform::WriteFailure::none, FailedPlace::folder});
}

std::string write_failure_caption(const WriteFailureNotice& notice) {
    return notice.file == SavedFile::all ? "Pendolux-Dateien verschoben" : "Speichern nicht m\xF6glich";
}

// Checked in the order all, pause, config; any remaining file gets the log wording.
std::string write_failure_text(const WriteFailureNotice& notice) {
    if (notice.file == SavedFile::all) {
        return "Pendolux speichert Z\xE4hlerst\xE4nde, Einstellungen und Protokoll ab jetzt in diesem Ordner:\n\n%1"
               "\n\nDie neuesten Z\xE4hlerst\xE4nde und das Protokoll wurden dorthin \xFC"
               "bernommen.";
    }
    const std::string why = reason_text(notice);
    if (notice.file == SavedFile::pause) {
        return "Ob die Z\xE4hlung angehalten ist, kann nicht in pause.dat gespeichert werden: " + why +
               ".\n\nOrdner: %1\n\nDie Wahl gilt, bis Pendolux beendet wird; beim n\xE4"
               "chsten Start gilt die zuletzt gespeicherte.";
    }
    if (notice.file == SavedFile::config) {
        return "Die Z\xE4hlerst\xE4nde k\xF6nnen nicht in config.dat gespeichert werden: " + why +
               ".\n\nOrdner: %1\n\nPendolux z\xE4hlt weiter und versucht es alle 5 Sekunden erneut.";
    }
    return "Das Protokoll log.dat kann nicht geschrieben werden: " + why +
           ".\n\nOrdner: %1\n\nPendolux z\xE4hlt weiter und versucht es mit dem n\xE4"
           "chsten Eintrag erneut.";
}

}  // namespace pendolux
