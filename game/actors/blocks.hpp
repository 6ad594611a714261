// Registration of the block base, the solid and hazard families and the
// twenty-eight block types oblock001..oblock028, each first as a plain idle
// block with its hue offset; the types with behaviour of their own get their
// classes from register_actor_types and the hazard and switch registrations.
#pragma once

namespace engine {
class World;
}

namespace game {

// Hue offset of a block type by code (1..28); 0 for any other code.
double block_col_offset(int code);
// Family memberships by block code.
bool block_is_solid(int code);
bool block_is_hazard(int code);

void register_block_types(engine::World& world);

}  // namespace game
