#pragma once
// A path that names no regular file yet opens at once where an open does not
// look: a FIFO in the folder on POSIX systems (an open for reading blocks
// until a writer comes), the NUL device on Windows (it swallows what is
// written and reads as empty).
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "support/temp_folder.h"

namespace pendolux::test {

inline std::string make_non_regular_file(const TempFolder& folder, const std::string& name) {
#ifdef _WIN32
    (void)folder;
    (void)name;
    return "NUL";
#else
    const std::string path = folder.file(name);
    return ::mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
#endif
}

}  // namespace pendolux::test
