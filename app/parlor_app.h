#pragma once

namespace parlor {

// Parses the command line, picks the host (window or headless) and runs the game; returns the exit code.
int RunParlor(int argc, char** argv);

}  // namespace parlor
