// Registration of the level subsystem's object types (the block types).
#pragma once

namespace engine {
class World;
}

namespace game {
void register_level_types(engine::World& world);
}
