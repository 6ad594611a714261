// The fixed menus: the title screen, the world select and the options.
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/levels/progress.hpp"
#include "game/ui/menu_layout.hpp"
#include "game/ui/menu_load.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

namespace {

// Title screen: the content sits in the band under the title image.
constexpr double kMainPlayDx = -58;     // play button's centre from the screen centre
constexpr double kMainPillDx = 26;      // wardrobe and credits
constexpr double kMainPillDy = 22;      // half the distance between them
constexpr double kMainOptionsDx = 88;

// World select: two rows of two under the title.
constexpr double kWorldBandTop = 52;
constexpr double kWorldPitchX = 104, kWorldPitchY = 72;
constexpr double kWorldCaptionInset = 8;
constexpr int kWorldShapeFrame[4] = {0, 2, 1, 3};

// Options: sound and music side by side, reset below them.
constexpr double kOptionsRowDy = -10;  // the row's centre from the band's centre
constexpr double kOptionsPitch = 56;
constexpr double kOptionsResetDy = 52;

}  // namespace

void build_main_menu(engine::World& w) {
    const double s = menu_scale();
    const double cx = globals().gui_width / 2, cy = menu_band_centre();
    if (moobutton* play = make_button_centred(w, cx + kMainPlayDx * s, cy, "play", "ssmmainbutton", 1, s)) {
        play->image_index = 0;
        // The click area is the disc itself, not its square box.
        play->set_mask(w.sprites().find("ssmmainbutton"));
    }
    make_button_centred(w, cx + kMainPillDx * s, cy - kMainPillDy * s, "store_open", "ssmratemask", 1, s);
    make_button_centred(w, cx + kMainPillDx * s, cy + kMainPillDy * s, "credits", "ssmcreditmask", 1, s);
    make_button_centred(w, cx + kMainOptionsDx * s, cy, "options", "ssguioptions", 1, s);
}

void build_world_select(engine::World& w) {
    const Globals& g = globals();
    const double s = menu_scale();
    const double cx = g.gui_width / 2, cy = menu_band_centre(kWorldBandTop);
    const std::vector<std::string>* lists[4] = {&g.worldAlist, &g.worldBlist, &g.worldClist, &g.worldDlist};
    for (int k = 0; k < 4; ++k) {
        const double bx = cx + (k % 2 == 0 ? -0.5 : 0.5) * kWorldPitchX * s;
        const double by = cy + (k < 2 ? -0.5 : 0.5) * kWorldPitchY * s;
        moobutton* b = make_button_centred(w, bx, by, "world" + std::to_string(k + 1), "ssmworld_square", 1, s);
        if (!b) continue;
        // Each world's own shape, after its music: square, triangle, circle, polygon.
        b->image_index = kWorldShapeFrame[k];
        b->name = std::to_string(k + 1);
        const engine::Rect box = b->bbox();
        b->xtext = box.left + kWorldCaptionInset * s;
        b->ytext = box.bottom - kWorldCaptionInset * s;
        b->htext = 0;
        b->vtext = 2;
        const auto& list = *lists[k];
        b->showgold = !list.empty() && count_gold(list) == static_cast<int>(list.size()) ? 1 : 0;
    }
}

void build_options_menu(engine::World& w) {
    const Globals& g = globals();
    const double s = menu_scale();
    const double cx = g.gui_width / 2, cy = menu_band_centre() + kOptionsRowDy * s;
    make_button_centred(w, cx - kOptionsPitch / 2 * s, cy, "sound", g.sound == 1 ? "ssguisoundon" : "ssguisoundoff",
                        0, s);
    make_button_centred(w, cx + kOptionsPitch / 2 * s, cy, "music", g.music == 1 ? "ssguimusicon" : "ssguimusicoff",
                        0, s);
    make_button_centred(w, cx, cy + kOptionsResetDy * s, "reset", "ssclearsave", 0, s);
}

}  // namespace game
