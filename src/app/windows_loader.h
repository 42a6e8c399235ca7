#pragma once

namespace tarnex {

// Loads the windows' module from beside the program (the build tree, Windows)
// or from its installed folder, and runs the windows. Returns the program's
// exit status; 1 with a message on standard error when the module is missing,
// 2 with a message pointing to the command line when there is no display or
// the display cannot be reached (over SSH, a DISPLAY that is not forwarded).
int runWindows(int argc, char *argv[]);

} // namespace tarnex
