#pragma once
// The user's home folder and the per-user data folder on POSIX systems, as
// every XDG program finds them. No display is needed.
#include <string>

namespace pendolux::platform::posix {

// $HOME when it is an absolute path; only where HOME is unset, the password
// database's entry. Empty when unknown or not an absolute path.
std::string home_folder();

}  // namespace pendolux::platform::posix
