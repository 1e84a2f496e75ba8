/*
 * Keeps the process's record and the two folder settings in function-local statics, built on first
 * use, so callers get them whatever the static initialisation order. Both setters store their
 * folder with a trailing separator.
 */
#include "core/config/program_state.h"

#include "platform/files.h"

namespace pendolux {
namespace {
std::string& folder_storage() {
    static std::string folder;
    return folder;
}
std::string& unwritable_folder_storage() {
    static std::string folder;
    return folder;
}
// A folder not ending in '/' or the platform separator gets the platform separator appended. An
// empty one stays empty, so data_file_path then gives the bare name.
std::string with_separator(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != platform::path_separator())
        folder.push_back(platform::path_separator());
    return folder;
}
}  // namespace

ConfigRecord& config() {
    static ConfigRecord record;
    return record;
}

const std::string& data_folder() { return folder_storage(); }

void set_data_folder(std::string folder) { folder_storage() = with_separator(std::move(folder)); }

const std::string& unwritable_program_folder() { return unwritable_folder_storage(); }

void set_unwritable_program_folder(std::string folder) {
    unwritable_folder_storage() = with_separator(std::move(folder));
}

std::string data_file_path(std::string_view name) { return data_folder() + std::string(name); }

}  // namespace pendolux
