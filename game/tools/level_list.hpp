// The developer level list: one button per old-format level file (".dat")
// of the data folder, captioned with the file's name without its ending; a
// click opens that level in the level scene. It stands in a scene of its
// own that only the --level-list start reaches.
#pragma once

#include "engine/runtime/instance.hpp"

namespace engine {
class World;
}

namespace game {

// Builds the list when it is created; it has nothing to do afterwards.
class controller_levelselect : public engine::Instance {
public:
    void on_create() override;
    void on_draw(engine::DrawList&) override {}
};

// One "loadlevel" button per "*.dat" file at (30, 20 i) in the file
// search's order, then the debug line "N levels loaded".
void load_level_list(engine::World& world);

// The creation code of the level list's scene: a background and the list.
void level_list_create(engine::World& world);

}  // namespace game
