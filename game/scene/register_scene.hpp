// Registration of the level scene's placement and HUD types and of the
// level-complete screen, with that scene's creation code.
#pragma once

namespace engine {
class World;
}

namespace game {
void register_scene_types(engine::World& world);
}
