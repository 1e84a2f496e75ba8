#pragma once
// The folders the help names, as the user of each system writes them.
#include "core/history/stats_options.h"

namespace pendolux::stats {

#ifdef _WIN32
inline constexpr history::HelpFolders help_folders{"%LOCALAPPDATA%\\Pendolux",
                                                   "%LOCALAPPDATA%\\Pendolux\\pendolux-statistik.html"};
#else
inline constexpr history::HelpFolders help_folders{"$XDG_DATA_HOME/pendolux", "einer Datei im Cache-Ordner"};
#endif

}  // namespace pendolux::stats
