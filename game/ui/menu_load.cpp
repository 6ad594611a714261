/*
 * Switches the menu scene from one menu to another. menu_load clears the old widgets, adds a back
 * button, records on the controller where back leads, and calls the builder for the named screen.
 * menu_back reads that record and calls menu_load again, so world2 leads back to play and play to
 * main.
 */
#include "game/ui/menu_load.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/costumes/oocostumepreview.hpp"
#include "game/services/analytics.hpp"
#include "game/ui/controller_menu.hpp"
#include "game/ui/menu_layout.hpp"

namespace game {

namespace {

// What outlives a change of menu: the root, the controller itself, a fade
// in progress and the backdrop.
bool survives_menu_change(engine::TypeId t) {
    // A type not listed here is destroyed at every menu change, so a new object that has to last
    // must be added.
    return t == type::ini || t == type::controller_menu || t == type::ootransition ||
           t == type::controller_background || t == type::controller_background_vec;
}

struct WorldMenu {
    const char* name;
    // A pointer to member, so the constant table names the list and the live globals supply its
    // contents when the menu is loaded.
    std::vector<std::string> Globals::*list;
    int bg1, bg2;
};
constexpr int kWorldCount = 4;
// Row order matters, since the analytics name is built from the index. The background pairs do not
// follow it: world2 has 105 and 106, world3 has 103 and 104.
const WorldMenu kWorldMenus[kWorldCount] = {
    {"world1", &Globals::worldAlist, 101, 102},
    {"world2", &Globals::worldBlist, 105, 106},
    {"world3", &Globals::worldClist, 103, 104},
    {"world4", &Globals::worldDlist, 107, 108},
};

}  // namespace

void menu_load(engine::World& w, const std::string& menu) {
    Globals& g = globals();
    g.curr_menu = menu;
    // Collected first: a destruction event may create or destroy others.
    std::vector<engine::Instance*> doomed;
    for (const auto& p : w.instances())
        if (p->alive() && !survives_menu_change(p->type())) doomed.push_back(p.get());
    for (engine::Instance* p : doomed) w.destroy(p);
    // Made only after the clearing loop, which would otherwise destroy it as well.
    if (menu != "main") make_back_button(w, "back", menu_scale());

    auto* ctl = dynamic_cast<controller_menu*>(w.first(type::controller_menu));
    // Without a controller the menu is still built, just with no way back recorded. A null title
    // keeps the one set earlier.
    auto set = [ctl](const char* previous, const char* title) {
        if (!ctl) return;
        ctl->previous = previous;
        if (title) ctl->title = title;
    };

    if (menu == "main") {
        kiv_analytics_send_screen_view("menu_main");
        set("main", "main");
        build_main_menu(w);
    } else if (menu == "play") {
        kiv_analytics_send_screen_view("menu_world_select");
        set("main", "worldselect");
        build_world_select(w);
    } else if (menu == "credits") {
        kiv_analytics_send_screen_view("menu_credits");
        set("main", "credits");
        w.create(type::oocredits, g.gui_width / 2, 0);
    } else if (menu == "options") {
        kiv_analytics_send_screen_view("menu_options");
        set("main", nullptr);
        build_options_menu(w);
    } else if (menu == "store") {
        // The wardrobe sends no screen view.
        set("main", nullptr);
        open_wardrobe(w);
    } else {
        bool found = false;
        for (int k = 0; k < kWorldCount && !found; ++k) {
            const WorldMenu& m = kWorldMenus[k];
            if (menu != m.name) continue;
            found = true;
            kiv_analytics_send_screen_view("menu_world_" + std::to_string(k + 1));
            set("play", m.name);
            load_level_menu(w, g.*(m.list));
            // The other menus leave bg1 and bg2 as the last opened world set them.
            g.bg1 = m.bg1;
            g.bg2 = m.bg2;
        }
        // Any other name: just the back button, to wherever previous leads.
        if (!found) w.log().line("no menu named \"" + menu + "\"");
    }
    if (ctl) ctl->showC = menu == "main" ? 1 : 0;
}

void menu_back(engine::World& w) {
    auto* ctl = dynamic_cast<controller_menu*>(w.first(type::controller_menu));
    if (!ctl) return;
    // On the title screen both are "main", so going back there rebuilds it without the sound.
    if (!(ctl->previous == "main" && ctl->title == "main")) play_sound(w, snd::back, 0);
    // menu_load rewrites previous; take the target first.
    const std::string target = ctl->previous;
    menu_load(w, target);
}

}  // namespace game
