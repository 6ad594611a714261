// Progress: the map from level id to level state, kept in the protected
// store and saved after every change, with the medal rule and the level
// queries built on it.
//
// Level states: 0 locked (also any level without an entry), 2 unlocked,
// 3 gold, 4 silver, 5 bronze. A smaller completed state is a better medal.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
class ProtectedStore;
}

namespace game {

inline constexpr double kLocked = 0, kUnlocked = 2, kGold = 3, kSilver = 4, kBronze = 5;
inline constexpr const char* kProgressFile = "productionsave.kiv";
inline constexpr const char* kNoLevel = "nolevel";

// The progress store in the save area, logging to the world's debug log.
engine::ProtectedStore progress_store(engine::World& world);

// Medal state (3, 4 or 5) earned by `blocks_used` blocks against `par`.
double medal_state(double blocks_used, double par);
// The state stored for a level, 0 without an entry.
double level_state(const std::string& id);

void save_game(engine::World& world);
void level_unlock(engine::World& world, const std::string& id);
void level_complete(engine::World& world, const std::string& id);
// Medal index (0 gold, 1 silver, 2 bronze) for the current blocks_used and par.
int get_par_level();
int count_gold(const std::vector<std::string>& list);
bool check_level_gold(const std::string& id);
bool check_level_complete(const std::string& id);
int level_is_unlocked(const std::string& id);
// nextlevel = the level after currentlevel in its world, or "nolevel".
void set_next_level(engine::World& world);
int find_index_in_list(const std::vector<std::string>& list, const std::string& value);
// Deletes the progress, clears the costume choice and restarts the run.
void reset_progress(engine::World& world);

}  // namespace game
