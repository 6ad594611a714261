#include "tools/levels/search.hpp"

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/runtime/world.hpp"
#include "game/core/type_ids.hpp"

namespace levelsim {

namespace {

constexpr std::size_t kTableBits = 23;  // visited states: 8 M slots (128 MB, touched as used)
constexpr std::size_t kTableSize = std::size_t{1} << kTableBits;
// The table is called full well before it is: a long probe run is slow, and
// a state turned away for want of room must not count as tried.
constexpr std::size_t kTableLimit = kTableSize / 4 * 3;
constexpr int kMaxFrames = 1 << 15;
// Each level of depth is one process waiting for its child, and a fork
// costs the kernel time in proportion to the line of ancestors (each keeps
// its copy of the memory map): at 300 levels a fork took ~9 ms. So a
// process searches only `window` segments below the node it started from;
// the nodes it reaches there go on a stack of move lists, and each is
// searched on later by a fresh process forked from the root, which replays
// the moves (a frame costs ~10 us, far less than a deep fork). The order
// changes, the set of states tried does not. With several jobs, each job is
// a process that takes nodes off that stack in turn.
constexpr std::size_t kStackBytes = std::size_t{1} << 28;
// With a horizon, a state seen before is tried again only when reached this
// many segments sooner: depth first, it is often met first by a long way
// round, and the way round may have cut its future short; trying it again
// at every slightly shorter way would try the same states over and over.
constexpr int kRevisitMargin = 40;

// The six moves of a segment; a jump is pressed on its first frame.
constexpr unsigned kMoves[] = {kRight, kRight | kJump, kJump, 0, kLeft | kJump, kLeft};
constexpr int kMoveCount = 6;

// A slot is claimed by writing its key, so two jobs meeting the same new
// state at once cannot both take it as new. Key 0 marks a free slot.
struct Slot {
    std::uint64_t key;
    std::int32_t depth;
};

// Lives in memory shared by every fork. The counters and flags are changed
// with atomic operations; the stack only under `lock`.
struct Shared {
    long nodes;
    long states;
    int found;
    int frames;
    int cut;        // a branch was cut short: frame cap, full table or full stack
    int max_depth;
    int lock;       // held while the stack is read or written
    int busy;       // jobs searching from a node they took off the stack
    std::size_t stack_top;  // bytes used of the stack
    unsigned keys[kMaxFrames];
    Slot table[kTableSize];
    // Nodes left to search: each entry is its moves, one byte a segment,
    // followed by their count.
    unsigned char stack[kStackBytes];
};

Shared* g_shared = nullptr;
SearchOptions g_opt;
int g_door_x = 0;
int g_period = 0;  // the clockwork's period, 0 without any
int g_base = 0;    // the depth this process's window starts at
std::vector<unsigned char> g_moves;  // the moves that led here, one a segment

long load(const long& v) { return __atomic_load_n(&v, __ATOMIC_RELAXED); }
int load(const int& v) { return __atomic_load_n(&v, __ATOMIC_RELAXED); }
void mark_cut() { __atomic_store_n(&g_shared->cut, 1, __ATOMIC_RELAXED); }
bool stopping() { return load(g_shared->found) || load(g_shared->nodes) >= g_opt.budget; }

// The stack's lock is held only for a copy, so waiting on it spins.
void lock_stack() {
    while (__atomic_exchange_n(&g_shared->lock, 1, __ATOMIC_ACQUIRE)) sched_yield();
}
void unlock_stack() { __atomic_store_n(&g_shared->lock, 0, __ATOMIC_RELEASE); }

void push_node() {
    const std::int32_t n = static_cast<std::int32_t>(g_moves.size());
    lock_stack();
    if (g_shared->stack_top + g_moves.size() + sizeof n > kStackBytes) {
        unlock_stack();
        mark_cut();
        return;
    }
    std::memcpy(g_shared->stack + g_shared->stack_top, g_moves.data(), g_moves.size());
    std::memcpy(g_shared->stack + g_shared->stack_top + g_moves.size(), &n, sizeof n);
    g_shared->stack_top += g_moves.size() + sizeof n;
    unlock_stack();
}

// Called with the stack locked.
bool pop_node(std::vector<unsigned char>& moves) {
    std::int32_t n = 0;
    if (g_shared->stack_top < sizeof n) return false;
    std::memcpy(&n, g_shared->stack + g_shared->stack_top - sizeof n, sizeof n);
    g_shared->stack_top -= sizeof n + static_cast<std::size_t>(n);
    moves.assign(g_shared->stack + g_shared->stack_top, g_shared->stack + g_shared->stack_top + n);
    return true;
}

// True when the state is new, or (with a horizon) reached much sooner than
// before. Without a horizon a state's future does not depend on how it was
// reached, so a state is tried once.
bool visit(std::uint64_t key, int depth) {
    if (key == 0) key = 1;
    if (static_cast<std::size_t>(load(g_shared->states)) >= kTableLimit) {
        mark_cut();
        return false;
    }
    std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> (64 - kTableBits);
    for (std::size_t n = 0; n < kTableSize; ++n, i = (i + 1) & (kTableSize - 1)) {
        Slot& s = g_shared->table[i];
        std::uint64_t seen = 0;
        if (__atomic_compare_exchange_n(&s.key, &seen, key, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
            // A job that meets this key before the depth is stored reads 0
            // and takes the state as seen, which is the cautious answer.
            __atomic_store_n(&s.depth, depth, __ATOMIC_RELAXED);
            __atomic_add_fetch(&g_shared->states, 1, __ATOMIC_RELAXED);
            return true;
        }
        if (seen == key) {
            if (g_opt.max_frames == 0) return false;
            std::int32_t before = __atomic_load_n(&s.depth, __ATOMIC_RELAXED);
            do {
                if (before <= depth + kRevisitMargin) return false;
            } while (!__atomic_compare_exchange_n(&s.depth, &before, depth, false, __ATOMIC_RELAXED,
                                                  __ATOMIC_RELAXED));
            return true;
        }
    }
    mark_cut();
    return false;
}

// Everything of an attempt that decides its future, for the player: the
// position with its fraction (rx, from which the next x is derived), the
// whole pixel the body stands on (x: walking keeps it even, so it is not
// always rx rounded), the facing (the body's box is one pixel off centre,
// so a turn moves it), the vertical speed. Not the jump state or the rising
// timer: they choose the pose and the landing sound, nothing that moves.
// The body turns only when a direction key goes down, and a key held from
// the first frame of play goes down before the body exists: it then walks
// left facing right until left is pressed anew. So whether the direction
// held (`held`, the last segment's) disagrees with the facing counts too.
std::uint64_t state_key(Sim& sim, const Outcome& o, int frame, unsigned held) {
    std::uint64_t h = sim.blocks_signature();
    auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull + 0x51ed27; };
    mix(static_cast<std::uint64_t>(std::llround(o.rx * 2) + 100000));
    mix(static_cast<std::uint64_t>(std::llround(o.x) + 100000));
    mix(static_cast<std::uint64_t>(std::llround(o.y) + 100000));
    mix(static_cast<std::uint64_t>(std::llround(o.vspd * 100) + 100000));
    mix(static_cast<std::uint64_t>(o.facing + 3));
    mix((held == kLeft && o.facing > 0) || (held == kRight && o.facing < 0) ? 1 : 0);
    // The clockwork repeats with its period only once every hazard has made
    // its first move: a piston stands whole until its first stroke, a second
    // into play, so frames 30 and 150 are not the same moment. Every first
    // move comes within the first period, which is told apart from the rest.
    if (g_period) mix(static_cast<std::uint64_t>(frame < g_period ? g_period + frame : frame % g_period));
    return h;
}

[[noreturn]] void leave() { _exit(0); }

void expand(Sim& sim, std::vector<unsigned>& path, int depth);

// Plays one segment from where this process stands and searches on from
// there; runs in a process of its own and never returns.
[[noreturn]] void branch(Sim& sim, std::vector<unsigned>& path, int depth, unsigned move) {
    g_moves.push_back(static_cast<unsigned char>(move));
    for (int i = 0; i < g_opt.segment; ++i) {
        const unsigned keys = i == 0 ? move : move & ~kJump;
        const Outcome o = sim.step(keys);
        path.push_back(keys);
        if (o.won) {
            if (!__atomic_exchange_n(&g_shared->found, 1, __ATOMIC_ACQ_REL)) {
                g_shared->frames = static_cast<int>(path.size());
                std::memcpy(g_shared->keys, path.data(), path.size() * sizeof(unsigned));
            }
            leave();
        }
        if (o.dead) leave();
    }
    __atomic_add_fetch(&g_shared->nodes, 1, __ATOMIC_RELAXED);
    const int frames = static_cast<int>(path.size());
    const bool horizon = g_opt.max_frames > 0;
    if (horizon && frames + g_opt.segment > g_opt.max_frames) leave();
    if (!visit(state_key(sim, sim.outcome(), frames, move & (kLeft | kRight)), depth + 1)) leave();
    if (frames + g_opt.segment > kMaxFrames) {
        mark_cut();
        leave();
    }
    int deepest = load(g_shared->max_depth);
    while (deepest < depth + 1 && !__atomic_compare_exchange_n(&g_shared->max_depth, &deepest, depth + 1, false,
                                                               __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
    }
    if (depth + 1 - g_base >= g_opt.window) {
        push_node();
        leave();
    }
    expand(sim, path, depth + 1);
    leave();
}

// Replays a node's moves in a fresh process and searches on from it.
[[noreturn]] void resume(Sim& sim, std::vector<unsigned>& path, const std::vector<unsigned char>& moves) {
    for (unsigned char move : moves)
        for (int i = 0; i < g_opt.segment; ++i) {
            const unsigned keys = i == 0 ? move : move & ~kJump;
            sim.step(keys);
            path.push_back(keys);
        }
    g_moves = moves;
    g_base = static_cast<int>(moves.size());
    expand(sim, path, g_base);
    leave();
}

void expand(Sim& sim, std::vector<unsigned>& path, int depth) {
    const Outcome here = sim.outcome();
    const bool door_right = g_door_x >= here.x;
    for (int m = 0; m < kMoveCount; ++m) {
        if (stopping()) return;
        unsigned move = kMoves[m];
        if (!door_right && (move & (kLeft | kRight))) move ^= kLeft | kRight;  // try the door's side first
        // A forked process has nothing left to do after its last move, so
        // it plays that one itself instead of forking once more.
        if (m == kMoveCount - 1 && depth > 0) branch(sim, path, depth, move);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            mark_cut();
            return;
        }
        if (pid == 0) branch(sim, path, depth, move);
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

// One job: takes nodes off the stack and searches from each in a fresh
// process, until the stack is empty and no other job can add to it.
[[noreturn]] void job(Sim& sim) {
    std::vector<unsigned char> moves;
    for (;;) {
        lock_stack();
        if (stopping()) {
            unlock_stack();
            leave();
        }
        if (pop_node(moves)) {
            ++g_shared->busy;
            unlock_stack();
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid < 0) mark_cut();
            if (pid == 0) {
                std::vector<unsigned> path;
                resume(sim, path, moves);
            }
            int status = 0;
            if (pid > 0) waitpid(pid, &status, 0);
            lock_stack();
            --g_shared->busy;
            unlock_stack();
            continue;
        }
        // An empty stack is the end only when no job is still searching.
        const bool idle = g_shared->busy == 0;
        unlock_stack();
        if (idle) leave();
        usleep(1000);
    }
}

// Waits for the jobs, with a line on stderr now and then when asked for.
void wait_for(const std::vector<pid_t>& jobs) {
    const std::time_t start = std::time(nullptr);
    std::time_t last = start;
    for (std::size_t done = 0; done < jobs.size();) {
        int status = 0;
        if (g_opt.progress <= 0) {
            // Only an interrupted wait is tried again.
            if (waitpid(jobs[done], &status, 0) == jobs[done] || errno != EINTR) ++done;
            continue;
        }
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid < 0 && errno == ECHILD) break;
        if (pid > 0 && std::find(jobs.begin(), jobs.end(), pid) != jobs.end()) {
            ++done;
            continue;
        }
        usleep(100000);
        const std::time_t now = std::time(nullptr);
        if (now - last >= g_opt.progress) {
            last = now;
            std::fprintf(stderr, "%ld s: %ld segments, %ld states, depth %d\n", static_cast<long>(now - start),
                         load(g_shared->nodes), load(g_shared->states), load(g_shared->max_depth));
        }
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
    // One job searches in the order a single process would; more share the
    // work, and which state is met first, and so the keys of a win, vary.
    std::vector<pid_t> jobs;
    std::fflush(nullptr);
    for (int j = 0; j < std::max(1, g_opt.jobs); ++j) {
        const pid_t pid = fork();
        if (pid < 0) {
            mark_cut();
            break;
        }
        if (pid == 0) job(sim);
        jobs.push_back(pid);
    }
    wait_for(jobs);
    if (g_shared->stack_top != 0) g_shared->cut = 1;
    r.won = g_shared->found != 0;
    r.nodes = g_shared->nodes;
    r.states = g_shared->states;
    r.max_depth = g_shared->max_depth;
    r.exhausted = !r.won && g_shared->nodes < g_opt.budget && !g_shared->cut;
    if (r.won) r.keys.assign(g_shared->keys, g_shared->keys + g_shared->frames);
    munmap(mem, sizeof(Shared));
    g_shared = nullptr;
    return r;
}

}  // namespace levelsim
