/*
 * Each action ends in a fade to another scene, reached through the button's world. The fade takes
 * no level argument: the choice stands in the shared globals, where replay overwrites nextlevel
 * before fading and next only reads it.
 */
#include "game/scene/complete_actions.hpp"

#include "engine/runtime/world.hpp"
#include "engine/storage/file_io.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/transition.hpp"
#include "game/game.hpp"
#include "game/levels/level_file.hpp"
#include "game/levels/progress.hpp"
#include "game/services/analytics.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

void action_replay(moobutton& b) {
    engine::World& w = b.world();
    Globals& g = globals();
    g.nextlevel = g.prevlevel;
    play_sound(w, snd::click, 0);
    goto_fade_gameroom(w);
}

// The tests run left to right, so a path is built only from a non-empty name other than kNoLevel,
// and the unlock state is asked only for a level whose file exists.
void action_next(moobutton& b) {
    engine::World& w = b.world();
    const std::string& next = globals().nextlevel;
    // After a world's last level, or toward a missing or locked level, the
    // way leads back to the menus.
    if (next != kNoLevel && !next.empty() && engine::file_exists(level_path(next)) && level_is_unlocked(next) == 1)
        goto_fade_gameroom(w);
    else
        goto_fade(w, scene::menu_main, engine::kBlack);
}

void action_gotomenu(moobutton& b) {
    engine::World& w = b.world();
    const Globals& g = globals();
    play_sound(w, snd::to_menu, 0);
    goto_fade(w, scene::menu_main, engine::kBlack);
    kiv_analytics_send_event_ext(g.currentlevel, "level_quit", "quit", 1);
    // The controller's timer 2 adds one to leveltime per scene speed's worth of frames: at speed
    // 60, quitting after 90 frames reports 1.
    kiv_analytics_send_event_ext(g.currentlevel, "level_quit", "time", g.leveltime);
}

}  // namespace game
