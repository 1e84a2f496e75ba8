#include "core/skins/skins_folder.h"

#include <algorithm>

#include "core/config/program_state.h"
#include "platform/files.h"

namespace pendolux {
namespace {
constexpr std::string_view skin_extension = ".pxk";

// The name of the entry's file in folder as it is spelled there, whatever the
// case of its extension.
std::optional<std::string> listed_skin_file(const std::string& folder, std::string_view entry) {
    const auto names = platform::list_folder(folder, skin_extension);
    if (!names) return std::nullopt;
    const std::string exact = std::string(entry) + std::string(skin_extension);
    if (std::find(names->begin(), names->end(), exact) != names->end()) return exact;
    for (const std::string& name : *names)
        if (name.size() == exact.size() && name.starts_with(entry)) return name;
    return std::nullopt;
}
}  // namespace

std::string skins_folder_path() { return program_file_path("skins"); }

std::string skin_file_path(std::string_view entry) {
    // The own skins folder first, then the one of a program installed where
    // the user cannot write.
    const std::string sub = "skins" + std::string(1, platform::path_separator());
    const std::string own = program_file_path(sub);
    if (auto name = listed_skin_file(own, entry)) return own + *name;
    const std::string& left_behind = unwritable_program_folder();
    if (!left_behind.empty()) {
        const std::string installed = left_behind + sub;
        if (auto name = listed_skin_file(installed, entry)) return installed + *name;
    }
    return own + std::string(entry) + std::string(skin_extension);
}

std::optional<std::vector<std::string>> list_skin_files(const std::string& folder) {
    auto names = platform::list_folder(folder, skin_extension);
    if (!names) return std::nullopt;
    for (std::string& name : *names) name.resize(name.size() - skin_extension.size());
    return names;
}

std::vector<std::string> list_or_create_skins_folder() {
    const std::string folder = skins_folder_path();
    std::vector<std::string> names;
    if (auto own = list_skin_files(folder)) {
        names = std::move(*own);
    } else {
        platform::create_folder(folder);
    }
    if (!unwritable_program_folder().empty()) {
        if (auto installed = list_skin_files(unwritable_program_folder() + "skins")) {
            for (auto& name : *installed)
                if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        }
    }
    return names;
}

void ensure_skins_folder() { list_or_create_skins_folder(); }

}  // namespace pendolux
