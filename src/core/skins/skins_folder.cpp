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

bool has_skin_extension(std::string_view name) {
    return name.size() >= skin_extension.size() && name.ends_with(skin_extension);
}
}  // namespace

std::string skins_folder_path() { return program_file_path("skins"); }

std::string skin_file_path(std::string_view entry) {
    const std::string name = "skins/" + std::string(entry) + std::string(skin_extension);
    // Skins that came with a program installed where the user cannot write.
    const std::string& left_behind = unwritable_program_folder();
    if (!left_behind.empty() && ::access(program_file_path(name).c_str(), F_OK) != 0 &&
        ::access((left_behind + name).c_str(), F_OK) == 0)
        return left_behind + name;
    return program_file_path(name);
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
