// Registration of the player, the dead player with its debris, the block
// types, the level scene controller and the button.
#pragma once

namespace engine {
class World;
}

namespace game {
void register_actor_types(engine::World& world);
}
