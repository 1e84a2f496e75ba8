#include "core/skins/skins_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "core/config/program_state.h"

namespace pendolux {
namespace {
constexpr std::string_view skin_extension = ".pxk";

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "*.pxk" matches as on the system the skin files come from: in any case.
bool has_skin_extension(std::string_view name) {
    if (name.size() < skin_extension.size()) return false;
    const std::string_view tail = name.substr(name.size() - skin_extension.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (lower_ascii(tail[i]) != skin_extension[i]) return false;
    return true;
}

// The name of the file in folder that lists as entry, if there is one.
std::optional<std::string> listed_skin_file(const std::string& folder, std::string_view entry) {
    std::string name = std::string(entry) + std::string(skin_extension);
    if (::access((folder + name).c_str(), F_OK) == 0) return name;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return std::nullopt;
    while (const dirent* found = ::readdir(dir.get())) {
        const std::string_view listed = found->d_name;
        if (listed.size() == name.size() && has_skin_extension(listed) && listed.starts_with(entry))
            return std::string(listed);
    }
    return std::nullopt;
}

// Skins that came with a program installed where the user cannot write: in
// its own skins folder, and for a program in a bin folder (/usr/bin) in the
// shared data folder beside it (/usr/share/pendolux/skins).
std::vector<std::string> bundled_skins_folders() {
    const std::string& program = unwritable_program_folder();
    if (program.empty()) return {};
    std::vector<std::string> folders{program + "skins/"};
    constexpr std::string_view bin = "/bin/";
    if (program.ends_with(bin))
        folders.push_back(program.substr(0, program.size() - bin.size() + 1) + "share/pendolux/skins/");
    return folders;
}
}  // namespace

std::string skins_folder_path() { return program_file_path("skins"); }

std::string skin_file_path(std::string_view entry) {
    // The own skins folder first, then those of the skins that came with the
    // program; the entry's file as listed, whatever the case of its extension.
    const std::string own = program_file_path("skins/");
    if (auto name = listed_skin_file(own, entry)) return own + *name;
    for (const std::string& folder : bundled_skins_folders())
        if (auto name = listed_skin_file(folder, entry)) return folder + *name;
    return own + std::string(entry) + std::string(skin_extension);
}

std::optional<std::vector<std::string>> list_skin_files(const std::string& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (has_skin_extension(name)) names.emplace_back(name.substr(0, name.size() - skin_extension.size()));
    }
    return names;
}

std::vector<std::string> list_or_create_skins_folder() {
    const std::string folder = skins_folder_path();
    std::vector<std::string> names;
    if (auto own = list_skin_files(folder)) {
        names = std::move(*own);
    } else {
        ::mkdir(folder.c_str(), 0755);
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
