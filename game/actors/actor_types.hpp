// Registration of the player, the dead player with its debris, and the block
// types with behaviour of their own. The block types themselves (names,
// images, families) are registered by register_block_types; this replaces the
// plain behaviour of the codes that have their own, so it runs after it.
#pragma once

namespace engine {
class World;
}

namespace game {
void register_actor_types(engine::World& world);
}
