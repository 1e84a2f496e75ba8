#pragma once
// Saves and log appends that fail: the user is told once when a file starts
// failing, and again only after it has been written in between. Also the
// one notice that the files have moved to another folder.
#include <functional>
#include <string>

#include "platform/files.h"

namespace pendolux {

// all: config.dat and log.dat together, moved to notice.folder. pause: the
// user's pause of counting in pause.dat.
enum class SavedFile { config, usage_log, all, pause };

// What stood in the way: the folder or its disk, the file itself (read-only
// in a folder that can be written), or a per-user folder that could not be
// made (then notice.folder names it).
enum class FailedPlace { folder, file, unmade_folder };

struct WriteFailureNotice {
    SavedFile file = SavedFile::config;
    std::string folder;  // where the file should have been written, or where the files are now
    platform::WriteFailure why = platform::WriteFailure::other;  // none: the files moved
    FailedPlace place = FailedPlace::folder;
};

// Called on the writing thread (the main thread or a dialog's) when a file's
// failure episode begins. Notices from before the first listener are handed
// to it when it is set.
void set_write_failure_listener(std::function<void(const WriteFailureNotice&)> listener);

// Every save and log append reports its result: none ends the file's episode,
// any failure starts one unless it is running already.
void note_write_result(SavedFile file, const std::string& folder, platform::WriteFailure result);

// The files moved to folder at start-up (told once, as a notice of its own).
void note_files_moved(const std::string& folder);

// The per-user folder that start-up could not make while the executable's
// folder could not be written either; empty otherwise.
void set_unmade_user_folder(const std::string& folder);

// The notice in Windows-1252; "%1" stands for the folder.
std::string write_failure_caption(const WriteFailureNotice& notice);
std::string write_failure_text(const WriteFailureNotice& notice);

}  // namespace pendolux
