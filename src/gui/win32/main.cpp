#include <windows.h>

#include "gui/win32/application.h"

// The program takes no arguments.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { pendolux::wingui::run_pendolux(); }
