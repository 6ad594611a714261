// Registers the tutorial overlays' types.
#pragma once

namespace engine {
class World;
}

namespace game {

void register_tutorial_types(engine::World& world);

}  // namespace game
