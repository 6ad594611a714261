/*
 * Button actions that fade into the editor or a chosen level, and the return from a test run to
 * edit mode.
 */
#include "game/tools/tool_actions.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/transition.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/scene/control_play.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

void action_gotoedit(moobutton& b) { goto_fade(b.world(), scene::editor, engine::kBlack); }

void action_loadlevel(moobutton& b) {
    // The name is a caption without its ending: b.two becomes b.two.dat.
    globals().nextlevel = b.name + ".dat";
    goto_fade_gameroom(b.world());
}

// controller_editor::open_level calls this too, even after a cancelled dialog.
void end_editor_test_run(engine::World& world) {
    for (engine::Instance* i : world.all(type::moobutton))
        if (auto* b = dynamic_cast<moobutton*>(i); b && b->action == "enter")
            b->set_sprite(world.sprites().find("ssplay"));
    set_gamemode(world, 2);
}

}  // namespace game
