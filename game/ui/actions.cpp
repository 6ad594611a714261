#include "game/ui/actions.hpp"

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/scene/complete_actions.hpp"
#include "game/scene/control_play.hpp"
#include "game/tools/tool_actions.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

namespace {

using Action = std::function<void(moobutton&)>;

// Level scene and level-complete screen: the pause menu, or back to normal
// zoom when zoomed out. On the menus: one menu back.
void action_back(moobutton& b) {
    engine::World& w = b.world();
    const int s = w.scene();
    if (s == scene::gameroom || s == scene::transition_room) {
        if (globals().zoom == 0) {
            play_sound(w, snd::back, 0);
            // PAUSE MENU: the root runs show_pause_menu here once the pause
            // menu exists.
        } else {
            zoom_toggle(w);
        }
    } else if (s == scene::menu_main) {
        // MENUS: unless the menu controller's previous and title are both
        // "main", snd_back; then menu_load(previous). Built with the menus.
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
        b.set_sprite(w.sprites().find("ssplay"));
        if (w.scene() == scene::editor) {
            set_gamemode(w, 2);
        } else {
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
        // DIALOGS: the root runs show_dialogue(" ", "Clear all blocks?",
        // "clear") here once the yes/no dialog exists.
    } else if (g.mode == "play") {
        set_gamemode(w, 0);
        g.restartcount += 1;
        // TUTORIALS: the second tutorial overlay goes back to its first page
        // (tno = 1) here once the overlays exist; its timer stops now.
        if (w.types().get(type::ootute2))
            for (engine::Instance* t : w.all(type::ootute2)) t->set_timer(0, 0);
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
