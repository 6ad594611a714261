#include "game/costumes/costumes.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/world.hpp"
#include "engine/storage/file_io.hpp"
#include "engine/storage/ini_file.hpp"
#include "game/core/globals.hpp"
#include "game/game.hpp"
#include "game/levels/progress.hpp"

namespace game {

namespace {

// First image of each layer's costumes; entry i >= 1 is first + i - 1.
constexpr int kTopFirst = 138, kTopCount = 16;
constexpr int kMidFirst = 153, kMidCount = 9;
constexpr int kBotFirst = 161, kBotCount = 10;
// A saved choice beyond this is not one the wardrobe can make.
constexpr double kMaxSelection = 99;

enum class Layer { top, mid, bot };

std::vector<int> table(int first, int count) {
    std::vector<int> t{kBlankCostumeImage};
    for (int i = 1; i < count; ++i) t.push_back(first + i - 1);
    return t;
}

void unlock(std::vector<int>& list, int image) {
    if (std::find(list.begin(), list.end(), image) != list.end()) return;
    globals().newcostumes.push_back(image);
    list.push_back(image);
}

struct Rule {
    char world;  // 'a'..'d'
    int from;    // gold in levels from..from+4, or complete level `from` when `gold` is false
    bool gold;
    Layer layer;
    int entry;
};

// In the order they are applied: gold groups first, then completions.
constexpr Rule kRules[] = {
    {'a', 1, true, Layer::top, 5},   {'a', 6, true, Layer::mid, 1},   {'a', 11, true, Layer::bot, 4},
    {'b', 1, true, Layer::mid, 6},   {'b', 6, true, Layer::top, 6},   {'b', 11, true, Layer::top, 3},
    {'c', 1, true, Layer::bot, 9},   {'c', 6, true, Layer::bot, 7},   {'c', 11, true, Layer::top, 14},
    {'d', 1, true, Layer::top, 12},  {'d', 6, true, Layer::mid, 7},   {'d', 11, true, Layer::top, 9},
    {'a', 3, false, Layer::top, 1},  {'a', 6, false, Layer::top, 7},  {'a', 9, false, Layer::top, 1},
    {'a', 12, false, Layer::mid, 4}, {'a', 15, false, Layer::top, 4}, {'b', 3, false, Layer::bot, 5},
    {'b', 6, false, Layer::mid, 2},  {'b', 9, false, Layer::top, 2},  {'b', 12, false, Layer::top, 8},
    {'b', 15, false, Layer::bot, 2}, {'c', 3, false, Layer::bot, 3},  {'c', 6, false, Layer::bot, 8},
    {'c', 9, false, Layer::mid, 6},  {'c', 12, false, Layer::mid, 3}, {'c', 15, false, Layer::mid, 5},
    {'d', 3, false, Layer::top, 10}, {'d', 6, false, Layer::bot, 6},  {'d', 9, false, Layer::top, 15},
    {'d', 12, false, Layer::top, 11}, {'d', 15, false, Layer::top, 13},
};

std::string level_id(char world, int n) {
    std::string id = {world, static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10), '.', world, 'l', 'v'};
    return id;
}

bool holds(const Rule& r) {
    if (!r.gold) return check_level_complete(level_id(r.world, r.from));
    for (int n = r.from; n < r.from + 5; ++n)
        if (!check_level_gold(level_id(r.world, n))) return false;
    return true;
}

// A saved choice: a whole number the wardrobe could have stored, inside the
// layer's list, else 0 with a line for the developer. A missing key is the
// blank without a word when there is no file at all (the first start). The
// lists are empty only when no unlock evaluation ran yet; then there is
// nothing to hold the choice against but its form.
int selection(engine::World& world, const engine::IniFile& ini, bool file_exists, const char* key,
              const std::vector<int>& list) {
    if (!ini.has_key("c", key)) {
        if (file_exists) world.log().line(std::string("costume choice ") + key + " missing, blank used");
        return 0;
    }
    const double v = ini.read_real("c", key, -1);
    const bool whole = std::isfinite(v) && v >= 0 && v <= kMaxSelection && v == std::floor(v);
    if (whole && (list.empty() || v < static_cast<double>(list.size()))) return static_cast<int>(v);
    world.log().line(std::string("costume choice ") + key + " = " + ini.read_string("c", key, "") +
                     " not usable, blank used");
    return 0;
}

// Where a piece stands in the list a new start builds: the blank first,
// then each piece at the first rule that holds for it.
int rule_rank(Layer layer, const std::vector<int>& table, int image) {
    if (image == table[0]) return -1;
    int rank = 0;
    for (const Rule& r : kRules) {
        if (r.layer == layer && table[r.entry] == image && holds(r)) return rank;
        ++rank;
    }
    return rank;
}

// Puts a layer's unlocked list in rule order and keeps its choice on the
// same piece. The costume file holds indices, so a list that grew in the
// order pieces were earned would name another piece after a restart.
// Returns whether the chosen index moved.
bool keep_rule_order(Layer layer, std::vector<int>& list, const std::vector<int>& table, int& selection) {
    const bool chosen = selection >= 0 && selection < static_cast<int>(list.size());
    const int image = chosen ? list[selection] : kBlankCostumeImage;
    std::vector<std::pair<int, int>> ranked;
    for (int img : list) ranked.emplace_back(rule_rank(layer, table, img), img);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < ranked.size(); ++i) list[i] = ranked[i].second;
    if (!chosen) return false;
    const int at = static_cast<int>(std::find(list.begin(), list.end(), image) - list.begin());
    if (at == selection) return false;
    selection = at;
    return true;
}

}  // namespace

void load_costumes(engine::World&) {
    Globals& g = globals();
    g.c_top = table(kTopFirst, kTopCount);
    g.c_mid = table(kMidFirst, kMidCount);
    g.c_bot = table(kBotFirst, kBotCount);
    g.a_top.clear();
    g.a_mid.clear();
    g.a_bot.clear();
    g.newcostumes.clear();
    g.cc_top = g.cc_mid = g.cc_bot = 0;
}

void init_costumes(engine::World& world) {
    load_costumes(world);
    Globals& g = globals();
    g.a1_idley = g.a2_idley = {0, 1, 2, 1};
    g.a3_idley = {0, 0, 1, 0};
    g.a1_walk = g.a2_walk = {1, -1, 0, 1, 0, 1, -1, 0, 1, 0};
    g.a3_walk = {1, 0, 0, 0, 0, 1, 0, 0, 1, 0};
    g.a1_jump = g.a2_jump = {0, 2, -1, -1, 0, 1};
    g.a3_jump = {0, 1, -1, -1, 0, 1};
}

void costume_unlock_top(int image) { unlock(globals().a_top, image); }
void costume_unlock_mid(int image) { unlock(globals().a_mid, image); }
void costume_unlock_bot(int image) { unlock(globals().a_bot, image); }

void unlock_costumes(engine::World& world) {
    Globals& g = globals();
    g.newcostumes.clear();
    // Tables are filled at start-up; guard a call before that.
    if (g.c_top.empty()) return;
    costume_unlock_top(g.c_top[0]);
    costume_unlock_mid(g.c_mid[0]);
    costume_unlock_bot(g.c_bot[0]);
    for (const Rule& r : kRules) {
        if (!holds(r)) continue;
        switch (r.layer) {
            case Layer::top: costume_unlock_top(g.c_top[r.entry]); break;
            case Layer::mid: costume_unlock_mid(g.c_mid[r.entry]); break;
            case Layer::bot: costume_unlock_bot(g.c_bot[r.entry]); break;
        }
    }
    // A piece earned out of rule order joins its list where a new start
    // would put it; a choice that moved is written again so that the next
    // start reads the same piece.
    bool moved = keep_rule_order(Layer::top, g.a_top, g.c_top, g.cc_top);
    moved = keep_rule_order(Layer::mid, g.a_mid, g.c_mid, g.cc_mid) || moved;
    moved = keep_rule_order(Layer::bot, g.a_bot, g.c_bot, g.cc_bot) || moved;
    if (moved) costume_file_save(world);
}

void costume_file_load(engine::World& world) {
    Globals& g = globals();
    g.cc_top = g.cc_mid = g.cc_bot = 0;
    const std::string path = save_path(kCostumeFile);
    const bool exists = engine::file_exists(path);
    const engine::IniFile ini = engine::IniFile::load(path);
    g.cc_top = selection(world, ini, exists, "t", g.a_top);
    g.cc_mid = selection(world, ini, exists, "m", g.a_mid);
    g.cc_bot = selection(world, ini, exists, "b", g.a_bot);
}

void costume_file_save(engine::World& world) {
    const Globals& g = globals();
    engine::IniFile ini;
    ini.write_real("c", "t", g.cc_top);
    ini.write_real("c", "m", g.cc_mid);
    ini.write_real("c", "b", g.cc_bot);
    if (!ini.save(save_path(kCostumeFile))) world.log().line("costume file could not be saved");
}

int costume_at(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : kBlankCostumeImage;
}

void costume_step(int& selection, const std::vector<int>& list, int step) {
    const int n = static_cast<int>(list.size());
    if (n == 0) {
        selection = 0;
        return;
    }
    const long long next = (static_cast<long long>(selection) + step) % n;
    selection = static_cast<int>(next < 0 ? next + n : next);
}

}  // namespace game
