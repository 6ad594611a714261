// Registration of the game core's object types and scene set-ups.
#pragma once

namespace engine {
class World;
}

namespace game {
void register_core_types(engine::World& world);
}
