// The action table: the one place where on-screen buttons are bound to the
// game's operations. A click runs the row named by the button's action
// string; an unknown or empty string does nothing.
#pragma once

namespace game {

class moobutton;

// Runs the button's action (the click sound has already played).
void run_action(moobutton& button);

}  // namespace game
