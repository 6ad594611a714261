// Registration of the hazard and switch blocks, the dart with its hit puff
// and the saw blade. Each block type replaces the plain registration of its
// number, keeping its name, image and family memberships.
#pragma once

namespace engine {
class World;
}

namespace game {

// Call after the plain block types are registered.
void register_hazard_types(engine::World& world);

}  // namespace game
