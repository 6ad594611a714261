/*
 * Runs two walks over level files and writes their pictures through take_screenshot. The F11 walk
 * keeps its place in the root's sc_wrld and sc_tick and needs two calls per level: screenshot_all
 * loads it and names the picture, then take_pending_tour_shot writes it. The editor's walk keeps
 * no state here: the caller passes in the last file name and gets the next one.
 */
#include "game/tools/screenshot_tour.hpp"

#include <algorithm>
#include <vector>

#include "engine/runtime/world.hpp"
#include "engine/storage/file_search.hpp"
#include "engine/storage/locations.hpp"
#include "game/core/globals.hpp"
#include "game/core/ini.hpp"
#include "game/game.hpp"
#include "game/levels/level_file.hpp"

namespace game {

namespace {

constexpr int kLevelsPerWorld = 15;
constexpr int kWorldCount = 4;
constexpr int kShotTimer = 3;
constexpr const char* kTourPattern = "*.dlv";
constexpr const char* kDefaultShotsFolder = "screenshots";

const std::vector<std::string>& world_list(int world) {
    const Globals& g = globals();
    switch (world) {
        case 0: return g.worldAlist;
        case 1: return g.worldBlist;
        case 2: return g.worldClist;
        default: return g.worldDlist;
    }
}

}  // namespace

std::string shots_folder() {
    const std::string folder = config().shots_dir.empty() ? save_path(kDefaultShotsFolder) : config().shots_dir;
    engine::ensure_folder(folder);
    return folder;
}

bool take_screenshot(engine::World& world, const std::string& name) {
    const std::string path = engine::join_path(shots_folder(), name);
    if (world.screenshot(path)) return true;
    world.log().line("screenshot could not be written: " + path);
    return false;
}

std::string first_tour_file() {
    const std::vector<std::string> files = engine::find_files(config().data_dir, kTourPattern);
    return files.empty() ? std::string() : files.front();
}

std::string next_tour_file(const std::string& file) {
    const std::vector<std::string> files = engine::find_files(config().data_dir, kTourPattern);
    // Finds the first name greater than file, so the walk goes on even if that file has since
    // gone; the names must be in ascending order. With a.dlv and b.dlv in the folder, a.dlv gives
    // b.dlv and b.dlv gives an empty string.
    auto it = std::upper_bound(files.begin(), files.end(), file);
    return it == files.end() ? std::string() : *it;
}

void screenshot_all(ini& root) {
    engine::World& w = root.world();
    // The counter grows before it is used, so world 1 starts at its second
    // level; the tour never goes back to the start.
    root.sc_tick += 1;
    // Places within a world run from 0 to 14, so 1-14.png is followed by 2-0.png.
    if (root.sc_tick == kLevelsPerWorld) {
        root.sc_tick = 0;
        root.sc_wrld += 1;
    }
    // Checked before world_list, whose default case would answer a world number of 4 with
    // worldDlist again.
    if (root.sc_wrld >= kWorldCount) {
        w.end_run();
        return;
    }
    const std::vector<std::string>& list = world_list(root.sc_wrld);
    if (root.sc_tick < static_cast<int>(list.size())) load_level(w, list[root.sc_tick]);
    // Taken in this frame the picture would show the level before; one
    // frame later the new level has been drawn.
    root.sc_shot = std::to_string(root.sc_wrld + 1) + "-" + std::to_string(root.sc_tick) + ".png";
    root.set_timer(kShotTimer, 1);
}

void take_pending_tour_shot(ini& root) {
    // An empty name means no picture is waiting.
    if (root.sc_shot.empty()) return;
    take_screenshot(root.world(), root.sc_shot);
    root.sc_shot.clear();
}

}  // namespace game
