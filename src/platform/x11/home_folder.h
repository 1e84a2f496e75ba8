#pragma once
// The user's home folder, from the password database: the program reads no
// environment variables. Empty when unknown or not an absolute path.
#include <string>

namespace pendolux::x11 {

std::string home_folder();

}  // namespace pendolux::x11
