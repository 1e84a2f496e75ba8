#include "core/config/write_failures.h"

#include <mutex>
#include <utility>

namespace pendolux {
namespace {

struct Episodes {
    std::mutex lock;
    bool failing[2] = {false, false};
    std::function<void(const WriteFailureNotice&)> listener;
};

Episodes& episodes() {
    // Never destroyed: a dialog thread may still save while the process exits.
    static Episodes* const instance = new Episodes;
    return *instance;
}

const char* reason_text(platform::WriteFailure why) {
    switch (why) {
        case platform::WriteFailure::read_only: return "der Datentr\xE4ger ist schreibgesch\xFCtzt";
        case platform::WriteFailure::disk_full: return "der Datentr\xE4ger ist voll";
        case platform::WriteFailure::no_permission: return "keine Schreibberechtigung f\xFCr den Ordner";
        default: return "Schreibfehler";
    }
}

}  // namespace

void set_write_failure_listener(std::function<void(const WriteFailureNotice&)> listener) {
    std::lock_guard guard(episodes().lock);
    episodes().listener = std::move(listener);
    episodes().failing[0] = episodes().failing[1] = false;
}

void note_write_result(SavedFile file, const std::string& folder, platform::WriteFailure result) {
    Episodes& e = episodes();
    std::function<void(const WriteFailureNotice&)> listener;
    {
        std::lock_guard guard(e.lock);
        bool& failing = e.failing[file == SavedFile::config ? 0 : 1];
        const bool begins = result != platform::WriteFailure::none && !failing;
        failing = result != platform::WriteFailure::none;
        if (!begins) return;
        listener = e.listener;
    }
    if (listener) listener(WriteFailureNotice{file, folder, result});
}

std::string write_failure_caption() { return "Speichern nicht m\xF6glich"; }

std::string write_failure_text(const WriteFailureNotice& notice) {
    const std::string why = reason_text(notice.why);
    if (notice.file == SavedFile::config) {
        return "Die Z\xE4hlerst\xE4nde k\xF6nnen nicht in config.dat gespeichert werden: " + why +
               ".\n\nOrdner: %1\n\nPendolux z\xE4hlt weiter und versucht es alle 5 Sekunden erneut.";
    }
    return "Das Protokoll log.dat kann nicht geschrieben werden: " + why +
           ".\n\nOrdner: %1\n\nPendolux z\xE4hlt weiter und versucht es mit dem n\xE4" "chsten Eintrag erneut.";
}

}  // namespace pendolux
