// The fixed set of sixty levels in four worlds of fifteen, and the start-up
// load of the progress map.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// The fifteen level ids of world 0..3 ("a01.alv".."a15.alv", "b01.blv"..).
std::vector<std::string> world_level_ids(int world_index);

// Unlocks the first level of every world where the map lacks it (no entry,
// or a stored 0). True when the map changed.
bool open_first_levels(std::map<std::string, double>& progress);

// Builds the four world lists and loads the progress map, or builds and
// saves the first-start map (the first level of every world open) when
// there is no good copy of the progress file.
void load_world_level_set(engine::World& world);

}  // namespace game
