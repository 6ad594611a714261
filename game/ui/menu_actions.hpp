// The actions of the menus, the settings buttons and the pause menu (the
// level scene's own actions sit with the action table).
#pragma once

#include <string>

namespace game {

class moobutton;

void action_play(moobutton& button);
// "world1".."world4": the level select named by the button's action.
void action_world(moobutton& button);
void action_credits(moobutton& button);
void action_options(moobutton& button);
void action_store_open(moobutton& button);
void action_reset(moobutton& button);
void action_exitpausemenu(moobutton& button);
void action_website(moobutton& button);
void action_rate(moobutton& button);

void action_music(moobutton& button);
void action_sound(moobutton& button);
void action_toggleparticles(moobutton& button);
void action_togglecontrols(moobutton& button);

// The game's web page, a setting of the build ("" when it has none).
const std::string& website_address();
// Only plain http and https addresses are ever handed to the browser.
bool is_web_address(const std::string& address);

}  // namespace game
