#include "game/levels/level_set.hpp"

#include <cstdio>

#include "engine/runtime/world.hpp"
#include "engine/storage/protected_store.hpp"
#include "game/core/globals.hpp"
#include "game/core/notice.hpp"
#include "game/levels/progress.hpp"

namespace game {

namespace {
constexpr int kWorldCount = 4;
}  // namespace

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

bool open_first_levels(std::map<std::string, double>& progress) {
    bool changed = false;
    for (int w = 0; w < kWorldCount; ++w) {
        const std::string first = world_level_ids(w).front();
        auto it = progress.find(first);
        if (it != progress.end() && it->second >= kUnlocked) continue;
        progress[first] = kUnlocked;
        changed = true;
    }
    return changed;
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
    if (r.outcome == engine::StoreLoad::no_file) {
        // Saved progress that could not be read starts afresh, but the
        // player hears of it and of where the copy lies (it is never
        // overwritten; the README says how to bring it back).
        if (!r.set_aside.empty()) {
            world.log().line("progress could not be read; started afresh; the unreadable copy is " + r.set_aside.front());
            show_notice(NoticeKind::progress_unreadable, r.set_aside.front());
        }
        // The first-start map is built whole in memory and written once: a
        // run killed half-way through the first start must never leave a
        // sealed file with only some of the worlds open.
        g.save_map.emplace();
        open_first_levels(*g.save_map);
        save_game(world);
        return;
    }
    g.save_map = std::move(r.values);
    // The first level of every world is always open, whatever the stored
    // file says (an old file, or one written by a run that was cut short).
    if (open_first_levels(*g.save_map)) {
        world.log().line("progress: opened the first level of every world");
        save_game(world);
    }
}

}  // namespace game
