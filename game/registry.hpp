// Where every subsystem registers its object types and the scenes are laid
// out. Each subsystem provides one register_*_types function.
#pragma once

namespace engine {
class World;
}

namespace game {

void register_scenes(engine::World& world);
void register_types(engine::World& world);

}  // namespace game
