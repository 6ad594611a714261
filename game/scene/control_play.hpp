// What the level scene controller does besides holding the level: the mode
// switch, the start of an attempt, the restart sequence, zooming and camera
// panning with its clamp, and the controller's per-frame input handling.
// The operations act on the scene's one `control` and do nothing without it.
#pragma once

namespace engine {
class World;
}

namespace game {

class control;

// Frames of the restart sequence's first timer; the enter button is refused
// while it (or the one-frame second step) runs.
void set_restart_timer(engine::World& world, int frames);
bool restart_pending(const engine::World& world);

// 0 place mode, 1 play mode, 2 edit mode.
void set_gamemode(engine::World& world, int m);
// Switches every block on and puts the mode to "play".
void play_level(engine::World& world);
// Zooms out or back in; only in place mode.
void zoom_toggle(engine::World& world);
// Keeps the camera inside the bounds (right and bottom win when the bounds
// are narrower than the camera).
void camera_clamp(engine::World& world, double xmin, double ymin, double xmax, double ymax);

// The controller's parts, called from its events.
void control_create(control& self);
void control_destroy(control& self);
void control_step(control& self);
// After the camera follow: holds the clamp of a held pointer 0 against a
// follow that ran after the per-frame update.
void control_end_step(control& self);
void control_timer(control& self, int n);

}  // namespace game
