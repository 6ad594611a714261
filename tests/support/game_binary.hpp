// Starting the game binary from end-to-end tests, as a person (or a script)
// starts it from a shell, and reading what it wrote.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

struct GameRun {
    int status = -1;     // the exit status, -1 when the game did not exit normally
    std::string output;  // stdout and stderr together
};

// Runs the game with arguments that contain no shell metacharacters, with
// environment settings ("NAME=value ...") put before it.
inline GameRun run_game(const std::string& args, const std::string& env = "") {
    GameRun r;
    const std::string cmd = env + " " + std::string(BW_GAME_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// A dump or any other JSON file the game wrote; discarded when unreadable.
inline nlohmann::json read_json(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace testing_support
