#include "game/ui/actions.hpp"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/costumes/costumes.hpp"
#include "game/game.hpp"
#include "game/scene/complete_actions.hpp"
#include "game/scene/control_play.hpp"
#include "game/tools/tool_actions.hpp"
#include "game/tutorials/ootute2.hpp"
#include "game/ui/menu_actions.hpp"
#include "game/ui/menu_load.hpp"
#include "game/ui/moobutton.hpp"
#include "game/ui/moopausemenu.hpp"
#include "game/ui/mooquestion.hpp"

namespace game {

namespace {

using Action = std::function<void(moobutton&)>;

// A wardrobe arrow. The choice goes into the costume file at once: a browser
// tab that is closed never destroys the wardrobe nor ends the run, and its
// save area reaches lasting storage only while the page still lives.
void action_costume(moobutton& b, int& selection, const std::vector<int>& unlocked, int step) {
    costume_step(selection, unlocked, step);
    costume_file_save(b.world());
}

// Level scene and level-complete screen: the pause menu, or back to normal
// zoom when zoomed out. On the menus: one menu back.
void action_back(moobutton& b) {
    engine::World& w = b.world();
    const int s = w.scene();
    if (s == scene::gameroom || s == scene::transition_room) {
        if (globals().zoom == 0) {
            play_sound(w, snd::back, 0);
            show_pause_menu(w);
        } else {
            zoom_toggle(w);
        }
    } else if (s == scene::menu_main) {
        menu_back(w);
    }
}

void action_enter(moobutton& b) {
    engine::World& w = b.world();
    Globals& g = globals();
    if (!w.exists(type::control) || g.showgui != 1 || restart_pending(w)) return;
    if (g.mode == "place" || g.mode == "edit") {
        b.set_sprite(w.sprites().find("sspause"));
        set_gamemode(w, 1);
    } else if (g.mode == "play") {
        if (w.scene() == scene::editor) {
            end_editor_test_run(w);
        } else {
            b.set_sprite(w.sprites().find("ssplay"));
            set_gamemode(w, 0);
            play_sound(w, snd::edit_return, 0);
            g.editcount += 1;
        }
    }
}

void action_clear(moobutton& b) {
    engine::World& w = b.world();
    Globals& g = globals();
    if (w.scene() != scene::gameroom || g.showgui != 1) return;
    if (g.mode == "place" || g.mode == "edit") {
        show_dialogue(w, " ", "Clear all blocks?", "clear");
    } else if (g.mode == "play" && !restart_pending(w)) {
        // Like "enter", refused while the restart sequence runs: it makes the
        // next attempt's player itself.
        set_gamemode(w, 0);
        g.restartcount += 1;
        // The restart button's own hint has been taken: it goes until the
        // player comes back from place mode and plays again.
        for (engine::Instance* t : w.all(type::ootute2))
            if (auto* hint = dynamic_cast<ootute2*>(t)) hint->restart_pressed();
        set_gamemode(w, 1);
    }
}

const std::unordered_map<std::string, Action>& table() {
    static const std::unordered_map<std::string, Action> t = {
        {"back", action_back},
        {"enter", action_enter},
        {"clear", action_clear},
        {"replay", action_replay},
        {"next", action_next},
        {"gotomenu", action_gotomenu},
        {"play", action_play},
        {"world1", action_world},
        {"world2", action_world},
        {"world3", action_world},
        {"world4", action_world},
        {"credits", action_credits},
        {"options", action_options},
        {"store_open", action_store_open},
        {"reset", action_reset},
        {"music", action_music},
        {"sound", action_sound},
        {"exitpausemenu", action_exitpausemenu},
        {"website", action_website},
        {"rate", action_rate},
        {"toggleparticles", action_toggleparticles},
        {"togglecontrols", action_togglecontrols},
        // The wardrobe's arrows: one step back or forward over a layer's
        // unlocked costumes.
        {"tl", [](moobutton& b) { action_costume(b, globals().cc_top, globals().a_top, -1); }},
        {"tr", [](moobutton& b) { action_costume(b, globals().cc_top, globals().a_top, 1); }},
        {"ml", [](moobutton& b) { action_costume(b, globals().cc_mid, globals().a_mid, -1); }},
        {"mr", [](moobutton& b) { action_costume(b, globals().cc_mid, globals().a_mid, 1); }},
        {"bl", [](moobutton& b) { action_costume(b, globals().cc_bot, globals().a_bot, -1); }},
        {"br", [](moobutton& b) { action_costume(b, globals().cc_bot, globals().a_bot, 1); }},
        {"gotoedit", action_gotoedit},
        {"loadlevel", action_loadlevel},
    };
    return t;
}

}  // namespace

void run_action(moobutton& button) {
    auto it = table().find(button.action);
    if (it != table().end()) it->second(button);
}

}  // namespace game
