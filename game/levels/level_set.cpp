#include "game/levels/level_set.hpp"

#include <cstdio>

#include "engine/runtime/world.hpp"
#include "engine/storage/protected_store.hpp"
#include "game/core/globals.hpp"
#include "game/levels/progress.hpp"

namespace game {

std::vector<std::string> world_level_ids(int world_index) {
    const char letter = static_cast<char>('a' + world_index);
    std::vector<std::string> ids;
    for (int n = 1; n <= 15; ++n) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%c%02d.%clv", letter, n, letter);
        ids.emplace_back(buf);
    }
    return ids;
}

void load_world_level_set(engine::World& world) {
    Globals& g = globals();
    g.worldAlist = world_level_ids(0);
    g.worldBlist = world_level_ids(1);
    g.worldClist = world_level_ids(2);
    g.worldDlist = world_level_ids(3);

    // A damaged file is set aside and the last good copy used by the store,
    // which says so in the log; only with no good copy left do we start
    // afresh, and the damaged file stays on disk beside the new one.
    engine::StoreResult r = progress_store(world).load();
    if (r.outcome != engine::StoreLoad::no_file) {
        g.save_map = std::move(r.values);
        return;
    }
    g.save_map.emplace();
    for (const char* first : {"a01.alv", "b01.blv", "c01.clv", "d01.dlv"}) level_unlock(world, first);
    save_game(world);
}

}  // namespace game
