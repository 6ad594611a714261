#include "game/tools/tool_actions.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/transition.hpp"
#include "game/game.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

void action_gotoedit(moobutton& b) { goto_fade(b.world(), scene::editor, engine::kBlack); }

void action_loadlevel(moobutton& b) {
    globals().nextlevel = b.name + ".dat";
    goto_fade_gameroom(b.world());
}

}  // namespace game
