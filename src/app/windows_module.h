#pragma once

// The module that holds the windows, and the one function it offers: it
// creates the application object and runs the windows until the program ends,
// returning the exit status.
#define TARNEX_WINDOWS_MODULE "tarnex-config-windows"
#define TARNEX_WINDOWS_ENTRY "tarnexRunWindows"

// `noDisplay` tells that the display cannot be reached (its name, or an
// empty text when none is named) and ends the program; it does not return.
using NoDisplayReport = void (*)(const char *display);
using RunWindows = int (*)(int *argc, char **argv, NoDisplayReport noDisplay);

// The entry itself, where the windows are linked into the program.
extern "C" int tarnexRunWindows(int *argc, char **argv, NoDisplayReport noDisplay);
