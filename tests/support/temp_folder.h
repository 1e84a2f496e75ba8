#pragma once
// A fresh folder in the system's temporary folder for one test, removed afterwards.
#include <filesystem>
#include <random>
#include <string>

#include "platform/files.h"

namespace pendolux::test {

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate = base / ("pendolux-test-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) path_ = candidate.string();
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // With a trailing separator.
    std::string folder() const { return path_ + platform::path_separator(); }
    std::string file(const std::string& name) const { return folder() + name; }

private:
    std::string path_;
};

}  // namespace pendolux::test
