/*
 * Draws a caption as a translucent box with the text over it, the box sized from the measured text
 * plus a margin on each side. Both drawing calls share one helper, which measures first and only
 * then switches the font in force on the world. An empty text returns before that step, so it
 * leaves the font as it was.
 */
#include "game/scene/hud_text.hpp"

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"

namespace game {

namespace {

constexpr double kBoxAlpha = 0.4;
constexpr double kMidMargin = 1;
constexpr double kLeftMargin = 10;
const engine::Color kLeftBox{128, 128, 128};

// The size of the text in the font in force now (the game's font when none
// was set), and from here on the game's font is in force.
engine::TextSize measure_and_set_font(engine::World& world, const std::string& text) {
    const int current = world.font() >= 0 ? world.font() : game_font(world);
    const engine::TextSize size = world.sprites().measure(current, text);
    world.set_font(game_font(world));
    return size;
}

}  // namespace

int game_font(const engine::World& world) { return world.sprites().find_font("font0"); }

int text_with_background_mid(engine::World& world, engine::DrawList& list, double x, double y,
                             const std::string& text) {
    if (text.empty()) return 0;
    const engine::TextSize t = measure_and_set_font(world, text);
    // The margin counts on both sides: a text of 40 by 12 at (100, 50) gets a 42 by 14 box from
    // (79, 43) to (121, 57).
    const double w = t.width + 2 * kMidMargin, h = t.height + 2 * kMidMargin;
    list.rect(x - w / 2, y - h / 2, x + w / 2, y + h / 2, engine::kBlack, kBoxAlpha);
    list.text(game_font(world), x, y, text, engine::kWhite, 1, engine::HAlign::center, engine::VAlign::middle);
    return 1;
}

int text_with_background_left(engine::World& world, engine::DrawList& list, double x, double y,
                              const std::string& text) {
    if (text.empty()) return 0;
    const engine::TextSize t = measure_and_set_font(world, text);
    const double w = t.width + 2 * kLeftMargin, h = t.height + 2 * kLeftMargin;
    // The point is the text's corner, not the box's: a 40 by 12 text at (50, 50) gets a box from
    // (40, 40) to (100, 72).
    list.rect(x - kLeftMargin, y - kLeftMargin, x - kLeftMargin + w, y - kLeftMargin + h, kLeftBox, kBoxAlpha);
    list.text(game_font(world), x, y, text, engine::kWhite, 1, engine::HAlign::left, engine::VAlign::top);
    return 1;
}

}  // namespace game
