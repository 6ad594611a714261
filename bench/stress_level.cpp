#include "bench/stress_level.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace bench {

namespace {

constexpr int kGrid = 50;
// The player's pocket: the start block at its centre, standing on a plain
// block, with two free cells on each side and a row of air above.
constexpr int kStartX = 25, kStartY = 25;
// A shell of plain blocks this many cells round the pocket keeps the beams,
// darts and blades away from the player, so it stays alive.
constexpr int kShell = 2;
// Hazards stand at least this far (in cells, either axis) from the start,
// so a saw's blade (two cells out) never reaches the shell.
constexpr int kHazardDistance = 5;
constexpr int kDoorX = 40, kDoorY = 40;

constexpr int kPlain = 1, kCrumbling = 2, kLava = 8, kSawArm = 10, kDoor = 16, kStart = 17, kLaser = 18,
              kPistonDown = 19, kBoundary = 21, kPistonUp = 24;
constexpr std::array<int, 4> kDartShooters{4, 5, 6, 7};

bool in_pocket(int x, int y) { return y >= kStartY - 1 && y <= kStartY && std::abs(x - kStartX) <= 1 && !(x == kStartX && y == kStartY); }

// A fixed pseudo-random order (xorshift), so the level never changes.
std::vector<std::pair<int, int>> shuffled_cells() {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < kGrid; ++x)
        for (int y = 0; y < kGrid; ++y) cells.emplace_back(x, y);
    std::uint32_t s = 2463534242u;
    for (std::size_t i = cells.size() - 1; i > 0; --i) {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        std::swap(cells[i], cells[s % (i + 1)]);
    }
    return cells;
}

}  // namespace

std::string stress_level_text(const std::string& name, const StressMix& mix) {
    std::array<std::array<int, kGrid>, kGrid> grid{};
    int placed = 0;
    auto put = [&](int x, int y, int code) {
        if (grid[x][y] == 0) ++placed;
        grid[x][y] = code;
    };
    // What every level needs: the start, its floor and shell, the door and
    // boundary blocks in the corners (the camera's bounds).
    put(kStartX, kStartY, kStart);
    for (int x = kStartX - kShell; x <= kStartX + kShell; ++x)
        for (int y = kStartY - kShell; y <= kStartY + kShell; ++y)
            if (!in_pocket(x, y) && grid[x][y] == 0) put(x, y, kPlain);
    put(kDoorX, kDoorY, kDoor);
    for (int c : {0, kGrid - 1})
        for (int r : {0, kGrid - 1}) put(c, r, kBoundary);

    // Hazards scale with the level's fill, so a thinner level has the same mix.
    const double share = std::min(1.0, mix.blocks / 2495.0);
    auto scaled = [&](int n) { return mix.hazards ? static_cast<int>(n * share + 0.5) : 0; };
    std::vector<int> hazards;
    auto add = [&](int code, int n) { hazards.insert(hazards.end(), scaled(n), code); };
    add(kLaser, mix.lasers);
    for (int i = 0; i < scaled(mix.darts); ++i) hazards.push_back(kDartShooters[i % 4]);
    add(kSawArm, mix.saws);
    for (int i = 0; i < scaled(mix.pistons); ++i) hazards.push_back(i % 2 ? kPistonUp : kPistonDown);
    add(kLava, mix.lava);
    add(kCrumbling, mix.crumbling);

    std::size_t next_hazard = 0;
    for (const auto& [x, y] : shuffled_cells()) {
        if (placed >= mix.blocks) break;
        if (grid[x][y] != 0 || in_pocket(x, y)) continue;
        const bool far = std::max(std::abs(x - kStartX), std::abs(y - kStartY)) >= kHazardDistance;
        put(x, y, far && next_hazard < hazards.size() ? hazards[next_hazard++] : kPlain);
    }

    std::string out = name + "\n";
    char code[8];
    for (int x = 0; x < kGrid; ++x) {
        for (int y = 0; y < kGrid; ++y) {
            std::snprintf(code, sizeof code, "%03d", grid[x][y]);
            out += code;
        }
        out += "\n";
    }
    out += "001005\n10";
    return out;
}

}  // namespace bench
