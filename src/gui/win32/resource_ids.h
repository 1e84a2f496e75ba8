#pragma once
// Resource ids of the program file (pendolux.rc).
#define PENDOLUX_ICON_ID 1
