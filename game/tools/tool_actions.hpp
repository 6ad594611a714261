// The developer tools' button actions: "gotoedit" opens the editor,
// "loadlevel" opens the level a developer level list button names; and the
// end of an editor test run.
#pragma once

namespace engine {
class World;
}

namespace game {

class moobutton;

void action_gotoedit(moobutton& button);
void action_loadlevel(moobutton& button);

// Ends a test run in the editor: edit mode again with the painted level as
// it was, and the play button shows "play". The enter button does this, and
// so does reaching the door, which in the editor records nothing.
void end_editor_test_run(engine::World& world);

}  // namespace game
