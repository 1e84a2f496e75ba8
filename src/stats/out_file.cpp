/*
 * Guards and performs --out writes. out_refusal rejects the log being read, the gadget's own file
 * names and existing non-regular files. OutFile writes to the target name plus .neu, commit closes
 * that file and renames it over the target, and the destructor deletes it when no commit happened.
 */
#include "stats/out_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pendolux::stats {
namespace {

namespace fs = std::filesystem;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The names the gadget keeps beside its record; Windows ignores case, so do we.
bool gadget_file_name(const fs::path& path) {
    // Lowercased name and parent folder are compared, so LOG.DAT or any file directly inside a
    // folder named Skins is refused.
    const std::string name = lower(path.filename().string());
    const std::string folder = lower(path.parent_path().filename().string());
    return name == "config.dat" || name == "tmp.dat" || name == "log.dat" || folder == "skins";
}

}  // namespace

std::string out_refusal(const std::string& target, const std::string& log_path) {
    std::error_code failure;
    // equivalent reports an error when either path does not exist, as for a target not yet
    // written; the check then falls through.
    if (fs::equivalent(target, log_path, failure) && !failure)
        return "--out nennt die gelesene Datei selbst; sie bleibt unverändert";
    // Resolving dot-dot parts and links catches a path like out/../log.dat; the raw name is
    // checked even when resolving fails.
    const fs::path absolute = fs::weakly_canonical(fs::absolute(target, failure), failure);
    if (gadget_file_name(target) || (!failure && gadget_file_name(absolute)))
        return "--out nennt eine Datei von Pendolux (" + target + "); sie bleibt unverändert";
    const fs::file_status status = fs::status(target, failure);
    // A target that does not exist yet is allowed; it will be created.
    if (!failure && fs::exists(status) && !fs::is_regular_file(status))
        return "--out nennt keine gewöhnliche Datei (" + target + "); bitte eine Datei angeben";
    return {};
}

std::string write_error_reason(int error_number) {
    switch (error_number) {
    case ENOSPC: return "der Datenträger ist voll";
    case EROFS: return "der Datenträger ist schreibgeschützt";
    case EACCES:
    case EPERM: return "keine Schreibberechtigung";
    case ENOENT: return "den Ordner gibt es nicht";
    case EISDIR: return "das ist ein Ordner";
    case 0: return "Schreibfehler";
    default: return std::string("Schreibfehler (") + std::strerror(error_number) + ")";
    }
}

OutFile::OutFile(std::string target) : target_(std::move(target)), fresh_(target_ + ".neu") {
    errno = 0;
    stream_.open(fresh_, std::ios::binary | std::ios::trunc);
    if (!stream_) error_ = target_ + " kann nicht geschrieben werden: " + write_error_reason(errno);
}

OutFile::~OutFile() {
    if (committed_) return;
    stream_.close();
    std::error_code ignored;
    fs::remove(fresh_, ignored);
}

std::string OutFile::commit() {
    errno = 0;
    // Closing flushes the stream, so a full disk shows up here as a failed stream.
    stream_.close();
    if (!stream_) return "Fehler beim Schreiben von " + target_ + ": " + write_error_reason(errno);
    std::error_code failure;
    // The rename replaces the target in one step; until then the old target stays whole.
    fs::rename(fresh_, target_, failure);
    if (failure) return "Fehler beim Schreiben von " + target_ + ": " + write_error_reason(failure.value());
    committed_ = true;
    return {};
}

}  // namespace pendolux::stats
