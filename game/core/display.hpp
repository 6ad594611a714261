// Display fitting: the camera, its port, the GUI layer and (on the desktop)
// the window, derived from the screen's proportions and a scale. The camera
// stays landscape on every screen; the GUI layer is twice the camera, except
// in the zoomed-out level view where the camera itself doubles.
#pragma once

namespace engine {
class World;
}

namespace game {

// Scale of the normal view and of the zoomed-out level view.
inline constexpr double kNormalViewScale = 0.5;
inline constexpr double kZoomedViewScale = 1.0;

// On a device: fits camera, port and GUI layer to the display. Nothing on
// the desktop.
void aspect_view(engine::World& world, double scale);
// On the desktop: fits camera, port and GUI layer and, unless fullscreen or
// zoomed out, sizes the window to four times the camera. Nothing on a device.
void windows_play(engine::World& world, double scale);
// The fixed 800 x 800 editor layout, drawn without a camera, on any platform.
void windows_edit(engine::World& world);

// The pair above for whichever platform runs: what zooming in and out uses.
void fit_display(engine::World& world, double scale);

// The screen changed its size or turned (a browser window resized, a phone
// rotated): fits the view again at the current zoom, in a level lays the
// touch keys out anew for the new GUI size, and puts the screen's buttons
// where that screen places them on the new GUI layer. Nothing before the
// first scene is chosen nor in the editor, whose layout is fixed.
void refit_display(engine::World& world);

}  // namespace game
