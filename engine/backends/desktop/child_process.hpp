// Starting helper programs (dialog tools, the URL opener) from an argument
// vector, never through a shell, so no text the game passes can turn into
// a command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ChildResult {
    bool started = false;  // false: the program could not be run at all
    int exit_code = -1;    // -1 when it did not exit normally
    std::string output;    // what it wrote to its standard output
};

// Runs argv[0] (looked up on PATH) with its standard output read through a
// pipe, and waits for it to end. Its input and error output are /dev/null.
ChildResult run_and_capture(const std::vector<std::string>& argv);

// Starts argv[0] without waiting for it; it is reaped in the background.
bool run_detached(const std::vector<std::string>& argv);

// True when an executable of that name is on PATH.
bool program_on_path(std::string_view name);

}  // namespace engine
