// The whole level load in a running game: the file becomes blocks, the
// palette and the camera bounds, then play mode switches every block on
// and a few frames run.
#include <cstdint>

#include "fuzz_world.hpp"
#include "game/levels/level_file.hpp"
#include "game/scene/control_play.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzGame* g = new fuzzing::FuzzGame();
    engine::World& w = g->world;
    if (!w.exists(game::type::control)) w.create(game::type::control, 0, 0);
    g->write(g->data.file("f.alv"), data, size);
    game::load_level(w, "f.alv");
    g->step(2);
    game::set_gamemode(w, 1);
    g->step(3);
    game::set_gamemode(w, 0);
    g->step(1);
    return 0;
}
