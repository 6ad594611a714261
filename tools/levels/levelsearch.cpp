// The level search tool: runs the game's own simulation headless to find
// and check input timelines for a level.
//
//   levelsearch solve SOLUTION [--write OUT]   find keys for the placements in SOLUTION
//   levelsearch verify SOLUTION                replay SOLUTION in the simulation
//   levelsearch zero LEVEL                     look for a win without placing a block
//   levelsearch cheaper SOLUTION               try the layouts with fewer blocks than SOLUTION's
//   levelsearch slack SOLUTION [--reach F]     how far each key change of SOLUTION may move
//
// Options: --data DIR (level files, default assets/levels of this tree),
// --assets DIR (generated assets, default the build's), --budget N
// (segments tried per search), --seconds S (how far into an attempt; 0
// for no limit: every reachable state once, the strongest "no win"),
// --segment F (frames per decision), --window W (segments one process
// searches below where it started; deeper nodes go to fresh processes),
// --jobs J (processes searching side by side), --progress S (a line on
// stderr every S seconds).
//
// Exit status: 0 when the answer is the hoped-for one (a solution found or
// replayed; no win without blocks; no cheaper layout wins), 1 when not, 2
// for a usage or set-up problem.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/storage/file_io.hpp"
#include "engine/storage/temporary_folder.hpp"
#include "tools/levels/level_source.hpp"
#include "tools/levels/search.hpp"
#include "tools/levels/sim.hpp"
#include "tools/levels/slack.hpp"
#include "tools/levels/solution.hpp"

namespace fs = std::filesystem;
using namespace levelsim;

namespace {

struct Args {
    std::string mode, target, write, data = BW_LEVEL_DIR, assets = BW_ASSET_DIR;
    SearchOptions search;
    int reach = 60;  // slack: frames tried each way
};

// A whole level, source or solution file (far below the engine's read limit).
bool read(const std::string& path, std::string& out) {
    auto text = engine::read_file(path);
    if (text) out = std::move(*text);
    return text.has_value();
}

// A scratch save area, removed at exit.
struct Scratch : engine::TempFolder {
    Scratch() : TempFolder("bw-levelsearch") {}
};

// Opens the level with the placements down and the play button pressed.
std::unique_ptr<Sim> open(const Args& a, const std::string& level, const std::vector<Placement>& placements,
                          const std::string& save) {
    auto sim = std::make_unique<Sim>(a.assets, a.data, save, level);
    if (!sim->ok()) {
        std::cerr << level << ": " << sim->error() << "\n";
        return nullptr;
    }
    for (const Placement& p : placements)
        if (!sim->place(p)) {
            std::cerr << level << ": cannot place " << p.code << " at " << p.x << " " << p.y << "\n";
            return nullptr;
        }
    if (!sim->press_play()) {
        std::cerr << level << ": no play button\n";
        return nullptr;
    }
    return sim;
}

// Replays a solution; the frame of the win, or -1.
Replay replay_solution(const Args& a, const Solution& s) {
    Scratch save;
    auto sim = open(a, s.level, s.placements, save.path);
    return sim ? replay(*sim, s) : Replay{};
}

std::optional<Solution> load_solution(const std::string& path) {
    std::string text, error;
    if (!read(path, text)) {
        std::cerr << "cannot read " << path << "\n";
        return std::nullopt;
    }
    auto s = parse_solution(text, error);
    if (!s) std::cerr << path << ": " << error << "\n";
    return s;
}

int par_of(const Args& a, const std::string& level) {
    std::string text, error;
    if (!read((fs::path(a.data) / level).string(), text)) return -1;
    auto lv = levelsrc::from_level_file(text, error);
    return lv ? std::stoi(lv->par) : -1;
}

SearchResult run_search(const Args& a, const std::string& level, const std::vector<Placement>& placements) {
    Scratch save;
    auto sim = open(a, level, placements, save.path);
    if (!sim) return {};
    return search(*sim, a.search);
}

void describe(const std::string& what, const SearchResult& r) {
    std::cout << what << ": " << (r.won ? "WON" : r.exhausted ? "no win, every state tried" : "no win within the budget")
              << " (" << r.nodes << " segments, " << r.states << " states, depth " << r.max_depth;
    if (r.won) std::cout << ", door at frame " << r.keys.size();
    std::cout << ")\n";
}

int usage() {
    std::cerr << "usage: levelsearch solve|verify|zero|cheaper|slack FILE [--write OUT] [--data DIR] [--assets DIR]\n"
                 "       [--budget N] [--seconds S] [--segment F] [--window W] [--jobs J] [--progress S]\n"
                 "       [--reach F]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    Args a;
    a.mode = argv[1];
    a.target = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string k = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        if (k == "--write") a.write = v;
        else if (k == "--data") a.data = v;
        else if (k == "--assets") a.assets = v;
        else if (k == "--budget") a.search.budget = std::atol(v.c_str());
        else if (k == "--seconds") a.search.max_frames = static_cast<int>(std::atof(v.c_str()) * 60);
        else if (k == "--reach") a.reach = std::max(1, std::atoi(v.c_str()));
        else if (k == "--segment") a.search.segment = std::max(1, std::atoi(v.c_str()));
        else if (k == "--window") a.search.window = std::max(1, std::atoi(v.c_str()));
        else if (k == "--jobs") a.search.jobs = std::max(1, std::atoi(v.c_str()));
        else if (k == "--progress") a.search.progress = std::max(0, std::atoi(v.c_str()));
        else return usage();
    }

    if (a.mode == "zero") {
        const std::string level = fs::path(a.target).filename().string();
        const SearchResult r = run_search(a, level, {});
        describe(level + " with no blocks", r);
        return r.won ? 1 : 0;
    }
    auto s = load_solution(a.target);
    if (!s) return 2;
    if (a.mode == "verify") {
        const Replay r = replay_solution(a, *s);
        const int par = par_of(a, s->level);
        std::cout << s->level << ": "
                  << (r.door_frame >= 0 ? "door at frame " + std::to_string(r.door_frame) : "door not reached") << ", "
                  << s->placements.size() << " blocks (par " << par << "), " << r.deaths << " deaths\n";
        return r.door_frame >= 0 && r.deaths == s->deaths && static_cast<int>(s->placements.size()) <= par ? 0 : 1;
    }
    if (a.mode == "slack") {
        Scratch save;
        auto sim = open(a, s->level, s->placements, save.path);
        if (!sim) return 2;
        const SlackReport r = measure_slack(*sim, *s, a.reach);
        print_slack(std::cout, *s, r);
        return r.door_frame >= 0 ? 0 : 1;
    }
    if (a.mode == "solve") {
        // Short attempts first, so the timeline found does not dawdle: 10
        // seconds, then twice that, up to the limit.
        SearchResult r;
        const int limit = a.search.max_frames;
        for (int frames = limit == 0 ? 0 : std::min(limit, 600);; frames = std::min(limit, frames * 2)) {
            Args shorter = a;
            shorter.search.max_frames = frames;
            r = run_search(shorter, s->level, s->placements);
            if (r.won || frames >= limit) break;
        }
        describe(s->level, r);
        if (!r.won) return 1;
        s->keys = compress_keys(r.keys);
        const Replay played = replay_solution(a, *s);
        if (played.door_frame < 0) {
            std::cerr << s->level << ": the found keys do not win when replayed\n";
            return 1;
        }
        // A death in the fade after the door is the game's too.
        s->deaths = played.deaths;
        const std::string text = format_solution(*s);
        if (a.write.empty()) {
            std::cout << text;
        } else {
            std::ofstream(a.write) << text;
        }
        return 0;
    }
    if (a.mode == "cheaper") {
        // Every layout with one block of the solution left out, and with two
        // left out when there are few enough to try them all.
        const auto& all = s->placements;
        const int n = static_cast<int>(all.size());
        bool any = false;
        auto attempt = [&](std::vector<int> drop) {
            std::vector<Placement> some;
            std::string name = "without";
            for (int i = 0; i < n; ++i) {
                bool dropped = false;
                for (int d : drop) dropped |= d == i;
                if (dropped) name += " " + std::to_string(all[i].x) + "," + std::to_string(all[i].y);
                else some.push_back(all[i]);
            }
            const SearchResult r = run_search(a, s->level, some);
            describe(s->level + " " + name, r);
            any |= r.won;
        };
        for (int i = 0; i < n; ++i) attempt({i});
        if (n <= 8)
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j) attempt({i, j});
        return any ? 1 : 0;
    }
    return usage();
}
