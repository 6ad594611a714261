/*
 * Loads the main menu on creation, then on each step carries out a postponed rebuild before
 * passing the keys to the focus ring. The title string decides what the GUI pass draws at the top:
 * an image, a world heading or nothing. Sizes and offsets there follow menu_scale, apart from the
 * notice's margin.
 */
#include "game/ui/controller_menu.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/ui/menu_layout.hpp"
#include "game/ui/menu_load.hpp"

namespace game {

namespace {

constexpr double kNoticeMargin = 4;
constexpr double kNoticeAlpha = 0.5;
constexpr double kNoticeScale = 0.75;
constexpr double kWorldHeadingTop = 12;

// Progress for levels no world holds (a hand-edited or foreign store) is
// kept as it is; the developer hears of it once per visit to the menus.
void report_unknown_levels(engine::World& w) {
    const Globals& g = globals();
    if (!g.save_map) return;
    std::string unknown;
    int n = 0;
    for (const auto& [id, state] : *g.save_map) {
        // An id counts as known if any of the four world lists holds it.
        bool known = false;
        for (const auto* list : {&g.worldAlist, &g.worldBlist, &g.worldClist, &g.worldDlist})
            for (const std::string& l : *list) known = known || l == id;
        if (known) continue;
        // The count goes up after the test, so the first id gets no comma in front: "a", then "a,
        // b".
        unknown += (n++ ? ", " : "") + id;
    }
    if (n > 0) w.log().line("progress names " + std::to_string(n) + " level(s) of no world: " + unknown);
}

}  // namespace

void controller_menu::on_create() {
    engine::World& w = world();
    title.clear();
    menu_load(w, "main");
    showC = 1;
    previous = "main";
    globals().prevlevel.clear();
    play_music(w, snd::music_main, 1);
    report_unknown_levels(w);
}

void controller_menu::on_step() {
    engine::World& w = world();
    // While the dialog exists the flag stays set, so the rebuild is delayed and not lost.
    if (rebuild_when_free == 1 && !w.exists(type::mooquestion)) {
        rebuild_when_free = 0;
        menu_load(w, globals().curr_menu);
    }
    // Runs after the rebuild so that keys act on the new buttons; if the highlighted one is gone,
    // the next key only places the highlight again.
    focus_.step(w);
}

void controller_menu::on_scene_end() {
    engine::World& w = world();
    if (w.has_audio()) w.audio().stop_all();
}

void controller_menu::on_draw_gui(engine::DrawList& list) {
    engine::World& w = world();
    const Globals& g = globals();
    const double s = menu_scale();
    // A title such as "world2" has no image and takes the heading branch, where substr(5) yields
    // "2"; "worldselect" never gets there, as its image is found first.
    const char* image = title == "main" ? "ssmaintitle_vec" : title == "worldselect" ? "ssworldselect_vec" : nullptr;
    if (image) {
        const int sprite = w.sprites().find(image);
        // The box gives the top edge but the sprite is placed by its origin, hence the scaled
        // origin_y added below: top 10, origin 20 and scale 2 give y 50.
        const engine::Rect box = menu_title_box(w, image);
        if (const engine::Sprite* sp = w.sprites().get(sprite))
            list.sprite(sprite, 0, g.gui_width / 2, box.top + sp->origin_y * s, s, s);
    } else if (title.rfind("world", 0) == 0 && title.size() == 6) {
        // A level select has no title image; its heading names the world.
        outlined_text(w, list, g.gui_width / 2, kWorldHeadingTop * s, "World " + title.substr(5), 1,
                      engine::HAlign::center, engine::VAlign::middle, s);
    }
    if (showC == 1)
        outlined_text(w, list, g.gui_width - kNoticeMargin, g.gui_height - kNoticeMargin, kMenuNotice, kNoticeAlpha,
                      engine::HAlign::right, engine::VAlign::bottom, kNoticeScale * s);
}

void controller_menu::write_fields(nlohmann::json& out) const {
    out["title"] = title;
    out["previous"] = previous;
    out["showC"] = showC;
}

}  // namespace game
