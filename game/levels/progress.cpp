#include "game/levels/progress.hpp"

#include <cmath>

#include "engine/runtime/world.hpp"
#include "engine/storage/locations.hpp"
#include "engine/storage/protected_store.hpp"
#include "game/core/globals.hpp"
#include "game/core/notice.hpp"
#include "game/costumes/costumes.hpp"
#include "game/game.hpp"
#include "game/services/analytics.hpp"

namespace game {

namespace {

std::map<std::string, double>& progress_map() {
    Globals& g = globals();
    if (!g.save_map) g.save_map.emplace();
    return *g.save_map;
}

// Blocks over the par that still earn silver: a quarter of the par, at least one.
double silver_margin(double par) {
    const double inc = std::ceil(par / 4);
    return inc == 0 ? 1 : inc;
}

}  // namespace

engine::ProtectedStore progress_store(engine::World& world) {
    engine::ProtectedStore store(save_path(kProgressFile), [&world](const std::string& line) { world.log().line(line); });
    if (!config().store_key.empty()) store.set_key(config().store_key);
    return store;
}

double medal_state(double blocks_used, double par) {
    if (blocks_used <= par) return kGold;
    return blocks_used <= par + silver_margin(par) ? kSilver : kBronze;
}

double level_state(const std::string& id) {
    const Globals& g = globals();
    if (!g.save_map) return kLocked;
    auto it = g.save_map->find(id);
    return it == g.save_map->end() ? kLocked : it->second;
}

void save_game(engine::World& world) {
    // A save folder deleted while the game runs is made again. When the
    // write still fails (read-only folder, full disk) the progress stays in
    // memory and every later save writes it all again; the player is told
    // once.
    engine::ensure_folder(config().save_dir);
    engine::ProtectedStore store = progress_store(world);
    if (store.save(progress_map())) return;
    world.log().line("progress could not be saved: " + store.last_error());
    show_notice(NoticeKind::save_failed);
}

void level_unlock(engine::World& world, const std::string& id) {
    auto& m = progress_map();
    auto it = m.find(id);
    if (it == m.end() || it->second == kLocked) m[id] = kUnlocked;
    else world.log().line("trying to unlock a completed level (" + id + ")");
    save_game(world);
}

void level_complete(engine::World& world, const std::string& id) {
    Globals& g = globals();
    const double state = medal_state(g.blocks_used, g.par);
    auto& m = progress_map();
    auto it = m.find(id);
    // A medal only ever improves. A stored 0 is treated like no entry: a
    // level that was just completed is never left locked.
    if (it == m.end() || it->second == kLocked || it->second == kUnlocked || state < it->second) m[id] = state;
    unlock_costumes(world);
    save_game(world);
    world.log().line(id + " complete");
    kiv_analytics_send_event_ext(id, "level_complete", "star", state);
    kiv_analytics_send_event_ext(id, "level_complete", "blocks", g.blocks_used);
    kiv_analytics_send_event_ext(id, "level_complete", "time", g.leveltime);
    kiv_analytics_send_event_ext(id, "level_complete", "deaths", g.deathcount);
    kiv_analytics_send_event_ext(id, "level_complete", "edits", g.editcount);
    kiv_analytics_send_event_ext(id, "level_complete", "restarts", g.restartcount);
}

int get_par_level() {
    const Globals& g = globals();
    return static_cast<int>(medal_state(g.blocks_used, g.par) - kGold);
}

int count_gold(const std::vector<std::string>& list) {
    int n = 0;
    for (const std::string& id : list)
        if (check_level_gold(id)) ++n;
    return n;
}

bool check_level_gold(const std::string& id) { return level_state(id) == kGold; }
bool check_level_complete(const std::string& id) { return level_state(id) >= kGold; }
int level_is_unlocked(const std::string& id) { return level_state(id) >= kUnlocked ? 1 : 0; }

int find_index_in_list(const std::vector<std::string>& list, const std::string& value) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return static_cast<int>(i);
    return -1;
}

void set_next_level(engine::World&) {
    Globals& g = globals();
    g.nextlevel = kNoLevel;
    // Worlds do not chain, and a level in no world (a developer level) has
    // no next level either.
    for (const auto* list : {&g.worldAlist, &g.worldBlist, &g.worldClist, &g.worldDlist}) {
        const int i = find_index_in_list(*list, g.currentlevel);
        if (i < 0) continue;
        if (i + 1 < static_cast<int>(list->size())) g.nextlevel = (*list)[i + 1];
        return;
    }
}

void reset_progress(engine::World& world) {
    // The backup goes too, or the next start would bring the progress back.
    if (!progress_store(world).erase()) world.log().line("progress could not be deleted");
    Globals& g = globals();
    g.cc_top = g.cc_mid = g.cc_bot = 0;
    costume_file_save(world);
    world.restart_run();
}

}  // namespace game
