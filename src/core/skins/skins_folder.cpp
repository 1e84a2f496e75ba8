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

// Skins that came with a program installed where the user cannot write: in
// its own skins folder, and for a program in a bin folder (/usr/bin) in the
// shared data folder beside it (/usr/share/pendolux/skins).
std::vector<std::string> bundled_skins_folders() {
    const std::string& program = unwritable_program_folder();
    if (program.empty()) return {};
    std::vector<std::string> folders{program + "skins" + std::string(1, platform::path_separator())};
    constexpr std::string_view bin = "/bin/";
    if (program.ends_with(bin))
        folders.push_back(program.substr(0, program.size() - bin.size() + 1) + "share/pendolux/skins/");
    return folders;
}
}  // namespace

std::string skins_folder_path() { return data_file_path("skins"); }

std::string skin_file_path(std::string_view entry) {
    // The own skins folder first, then those of the skins that came with the
    // program; the entry's file as listed, whatever the case of its extension.
    const std::string own = data_file_path("skins" + std::string(1, platform::path_separator()));
    if (auto name = listed_skin_file(own, entry)) return own + *name;
    for (const std::string& folder : bundled_skins_folders())
        if (auto name = listed_skin_file(folder, entry)) return folder + *name;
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
    for (const std::string& bundled : bundled_skins_folders()) {
        if (auto installed = list_skin_files(bundled)) {
            for (auto& name : *installed)
                if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        }
    }
    return names;
}

void ensure_skins_folder() { list_or_create_skins_folder(); }

}  // namespace pendolux
