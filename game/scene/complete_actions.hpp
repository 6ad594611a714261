// The level-complete screen's actions: replay the level just finished, go
// on to the next level of the world, or back to the menus.
#pragma once

namespace game {

class moobutton;

void action_replay(moobutton& button);
void action_next(moobutton& button);
void action_gotomenu(moobutton& button);

}  // namespace game
