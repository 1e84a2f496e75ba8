#pragma once
// Saves and log appends that fail: the user is told once when a file starts
// failing, and again only after it has been written in between.
#include <functional>
#include <string>

#include "platform/files.h"

namespace pendolux {

enum class SavedFile { config, usage_log };

struct WriteFailureNotice {
    SavedFile file = SavedFile::config;
    std::string folder;  // where the file should have been written
    platform::WriteFailure why = platform::WriteFailure::other;
};

// Called on the writing thread (the main thread or a dialog's) when a file's
// failure episode begins.
void set_write_failure_listener(std::function<void(const WriteFailureNotice&)> listener);

// Every save and log append reports its result: none ends the file's episode,
// any failure starts one unless it is running already.
void note_write_result(SavedFile file, const std::string& folder, platform::WriteFailure result);

// The notice in Windows-1252; "%1" stands for the folder.
std::string write_failure_caption();
std::string write_failure_text(const WriteFailureNotice& notice);

}  // namespace pendolux
