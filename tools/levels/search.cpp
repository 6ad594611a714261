#include "tools/levels/search.hpp"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/runtime/world.hpp"
#include "game/core/type_ids.hpp"

namespace levelsim {

namespace {

constexpr std::size_t kTableBits = 20;  // visited states: 1 M slots
constexpr std::size_t kTableSize = std::size_t{1} << kTableBits;
constexpr int kMaxFrames = 1 << 15;
// A state seen before is tried again only when reached this many segments
// sooner: depth first, it is often met first by a long way round, and the
// way round may have cut its future short; trying it again at every
// slightly shorter way would try the same states over and over.
constexpr int kRevisitMargin = 40;

// The six moves of a segment; a jump is pressed on its first frame.
constexpr unsigned kMoves[] = {kRight, kRight | kJump, kJump, 0, kLeft | kJump, kLeft};
constexpr int kMoveCount = 6;

struct Slot {
    std::uint64_t key;
    std::int32_t depth;
    std::int32_t used;
};

// Lives in memory shared by every fork.
struct Shared {
    long nodes;
    int found;
    int frames;
    unsigned keys[kMaxFrames];
    Slot table[kTableSize];
};

Shared* g_shared = nullptr;
SearchOptions g_opt;
int g_door_x = 0;
int g_period = 0;  // the clockwork's period, 0 without any

// True when the state is new, or reached much sooner than before.
bool visit(std::uint64_t key, int depth) {
    std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> (64 - kTableBits);
    for (std::size_t n = 0; n < kTableSize; ++n, i = (i + 1) & (kTableSize - 1)) {
        Slot& s = g_shared->table[i];
        if (!s.used) {
            s = {key, depth, 1};
            return true;
        }
        if (s.key == key) {
            if (s.depth <= depth + kRevisitMargin) return false;
            s.depth = depth;
            return true;
        }
    }
    return false;  // full: treat as seen
}

std::uint64_t state_key(Sim& sim, const Outcome& o, int frame) {
    std::uint64_t h = sim.blocks_signature();
    auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull + 0x51ed27; };
    mix(static_cast<std::uint64_t>(std::llround(o.rx * 2) + 100000));
    mix(static_cast<std::uint64_t>(std::llround(o.y) + 100000));
    mix(static_cast<std::uint64_t>(std::llround(o.vspd * 100) + 100000));
    mix(static_cast<std::uint64_t>(o.jumpstate));
    if (g_period) mix(static_cast<std::uint64_t>(frame % g_period));
    return h;
}

[[noreturn]] void leave() { _exit(0); }

void expand(Sim& sim, std::vector<unsigned>& path, int depth) {
    const Outcome here = sim.outcome();
    const bool door_right = g_door_x >= here.x;
    for (int m = 0; m < kMoveCount; ++m) {
        if (g_shared->found || g_shared->nodes >= g_opt.budget) return;
        unsigned move = kMoves[m];
        if (!door_right && (move & (kLeft | kRight))) move ^= kLeft | kRight;  // try the door's side first
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) return;
        if (pid == 0) {
            for (int i = 0; i < g_opt.segment; ++i) {
                const unsigned keys = i == 0 ? move : move & ~kJump;
                const Outcome o = sim.step(keys);
                path.push_back(keys);
                if (o.won) {
                    if (!g_shared->found) {
                        g_shared->found = 1;
                        g_shared->frames = static_cast<int>(path.size());
                        std::memcpy(g_shared->keys, path.data(), path.size() * sizeof(unsigned));
                    }
                    leave();
                }
                if (o.dead) leave();
            }
            __atomic_add_fetch(&g_shared->nodes, 1, __ATOMIC_RELAXED);
            const int frames = static_cast<int>(path.size());
            if (frames + g_opt.segment <= g_opt.max_frames && visit(state_key(sim, sim.outcome(), frames), depth + 1))
                expand(sim, path, depth + 1);
            leave();
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

}  // namespace

SearchResult search(Sim& sim, const SearchOptions& options) {
    SearchResult r;
    void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) return r;
    g_shared = static_cast<Shared*>(mem);
    g_opt = options;
    g_opt.max_frames = std::min(g_opt.max_frames, kMaxFrames);
    if (auto* door = sim.world().first(game::type::oblock016)) g_door_x = static_cast<int>(door->x());
    g_period = sim.clock_period();
    std::vector<unsigned> path;
    expand(sim, path, 0);
    r.won = g_shared->found != 0;
    r.nodes = g_shared->nodes;
    r.exhausted = !r.won && g_shared->nodes < g_opt.budget;
    if (r.won) r.keys.assign(g_shared->keys, g_shared->keys + g_shared->frames);
    munmap(mem, sizeof(Shared));
    g_shared = nullptr;
    return r;
}

}  // namespace levelsim
