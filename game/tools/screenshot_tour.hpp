// The screenshot tours: F11 in any scene walks the sixty levels in play
// order and saves a picture of each, then ends the run; F9 in the editor
// walks the world-4 level files of the data folder. Pictures go to the
// shots folder (--shots DIR, else the save area's screenshots/).
#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

class ini;

// The folder screenshots are written to (created when missing).
std::string shots_folder();
// Saves what the screen showed in the last drawn frame as shots_folder()/name;
// false, with a debug line, when it could not be written.
bool take_screenshot(engine::World& world, const std::string& name);

// The world-4 level files of the data folder the editor's tour visits, in
// the file search's order: the first one, and the one after `file` ("" when
// there is none).
std::string first_tour_file();
std::string next_tour_file(const std::string& file);

// One step of the F11 tour, run by the root every 5 frames: the next level
// is loaded now and its picture taken once it has been drawn (the root's
// timer 3, one frame later). The step after world 4's last level ends the run.
void screenshot_all(ini& root);
// The root's timer 3: the picture of the level the last step loaded.
void take_pending_tour_shot(ini& root);

}  // namespace game
