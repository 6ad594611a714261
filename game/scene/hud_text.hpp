// Text over a translucent box, for counts and captions on the GUI layer:
// centred on a point over a black box, or from a top-left corner over a
// grey box. "#" breaks a line. Both draw nothing for an empty text and
// leave the game's font in force for whatever is drawn next.
#pragma once

#include <string>

namespace engine {
class World;
class DrawList;
}

namespace game {

// 1 when something was drawn, 0 for an empty text.
int text_with_background_mid(engine::World& world, engine::DrawList& list, double x, double y,
                             const std::string& text);
int text_with_background_left(engine::World& world, engine::DrawList& list, double x, double y,
                              const std::string& text);

// The game's own font (font0).
int game_font(const engine::World& world);

}  // namespace game
