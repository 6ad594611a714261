// The developer tools' button actions: "gotoedit" opens the editor,
// "loadlevel" opens the level a developer level list button names.
#pragma once

namespace game {

class moobutton;

void action_gotoedit(moobutton& button);
void action_loadlevel(moobutton& button);

}  // namespace game
