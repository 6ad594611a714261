// Placement helpers shared by the screens of the front end. Menu art is
// drawn for a GUI layer 240 pixels high; the squat GUI layers of portrait
// phones get the same layout shrunk to fit, every other screen size only
// gains width at the sides.
#pragma once

#include <string>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/types.hpp"

namespace engine {
class World;
}

namespace game {

class moobutton;

inline constexpr double kMenuDesignHeight = 240;
// The top of the band under the title image (unscaled): the 84-pixel title,
// the gap above it and room below it.
inline constexpr double kMenuBandTop = 96;

// The menu scale for the current GUI layer: 1, or less on a layer lower
// than the menus were laid out for.
double menu_scale();

// Centre height of the band between `top` (unscaled) and the bottom of the
// screen; by default the band under the title image, where the title
// screen, the options and the wardrobe stand.
double menu_band_centre(double top = kMenuBandTop);

// Where a title image is drawn at the top centre, at the menu scale; empty
// when the image is missing.
engine::Rect menu_title_box(const engine::World& world, const char* image);

// Creates a button whose image is centred on (cx, cy) at `scale`, whatever
// the image's origin; null when the button type is missing.
moobutton* make_button_centred(engine::World& world, double cx, double cy, const std::string& action,
                               const std::string& image, int colourise, double scale);
// The back button in the top-right corner, as every menu but the main one has.
moobutton* make_back_button(engine::World& world, const std::string& action, double scale);

// Menu text stays readable over any backdrop: white with a dark edge.
void outlined_text(engine::World& world, engine::DrawList& list, double x, double y, const std::string& text,
                   double alpha, engine::HAlign h, engine::VAlign v, double scale);
// A dark, half-transparent panel behind a block of text.
void text_panel(engine::DrawList& list, double left, double top, double right, double bottom);

}  // namespace game
