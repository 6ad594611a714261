// The level select of one world: a grid of level buttons, five to a row in
// play order, with a gap wherever a level file is missing.
#include <cmath>

#include "engine/runtime/world.hpp"
#include "engine/storage/file_io.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/levels/level_file.hpp"
#include "game/levels/progress.hpp"
#include "game/ui/menu_layout.hpp"
#include "game/ui/menu_load.hpp"
#include "game/ui/moolvlbutton.hpp"

namespace game {

namespace {

constexpr int kPerRow = 5;
constexpr double kPitch = 52;     // between button centres
constexpr double kGridTop = 28;   // under the world heading

bool valid_state(double s) { return s == kLocked || s == kUnlocked || s == kGold || s == kSilver || s == kBronze; }

}  // namespace

void load_level_menu(engine::World& w, const std::vector<std::string>& list) {
    const Globals& g = globals();
    const double s = menu_scale();
    const int n = static_cast<int>(list.size());
    const int rows = (n + kPerRow - 1) / kPerRow;
    // The grid is centred in the band under the heading.
    const double x0 = g.gui_width / 2 - (kPerRow - 1) / 2.0 * kPitch * s;
    const double y0 = (kGridTop * s + g.gui_height) / 2 - (rows - 1) / 2.0 * kPitch * s;
    double p = kLocked;  // state of the last button made
    for (int i = 0; i < n; ++i) {
        const std::string& level = list[i];
        if (!engine::file_exists(level_path(level))) {
            w.log().line("level select: no file " + level + ", its place stays empty");
            continue;
        }
        auto* b = w.create_as<moolvlbutton>(type::moolvlbutton, x0 + (i % kPerRow) * kPitch * s,
                                            y0 + (i / kPerRow) * kPitch * s);
        if (!b) continue;
        b->set_scale(s, s);
        b->name = std::to_string(i + 1);
        b->mylevel = level;
        double state = level_state(level);
        if (!valid_state(state)) {
            // Read as locked; the stored value is left for the player's own
            // store to keep (nothing is written back unless repaired below).
            w.log().line("level select: " + level + " has the unknown state " + std::to_string(state) +
                         ", shown locked");
            state = kLocked;
        }
        // A level left locked behind a completed one opens, and is saved so
        // at once.
        if (p > kUnlocked && state == kLocked) {
            state = kUnlocked;
            Globals& gm = globals();
            if (!gm.save_map) gm.save_map.emplace();
            (*gm.save_map)[level] = kUnlocked;
            save_game(w);
        }
        b->state = state;
        p = state;
    }
}

}  // namespace game
