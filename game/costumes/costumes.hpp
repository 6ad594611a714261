// Costume data: the three layer tables (top, middle, bottom) with the blank
// costume first, the unlock rules that grow the unlocked lists from the
// progress map, the chosen entry per layer (kept in "ctm.ini") and the
// per-frame vertical offsets of the layers. All of it lives in the globals.
#pragma once

#include <vector>

namespace engine {
class World;
}

namespace game {

inline constexpr int kBlankCostumeImage = 170;
inline constexpr const char* kCostumeFile = "ctm.ini";

// Tables, offsets, empty lists, selections 0.
void init_costumes(engine::World& world);
void load_costumes(engine::World& world);
// Empties newcostumes and applies every unlock rule in order. The unlocked
// lists stay in rule order, as a new start builds them, so a saved choice
// names the same piece after a restart; a choice whose index moved for that
// is written to the costume file again.
void unlock_costumes(engine::World& world);
// Append the image to the layer's unlocked list (and to newcostumes) when
// it is not there yet.
void costume_unlock_top(int image);
void costume_unlock_mid(int image);
void costume_unlock_bot(int image);
// Reads the three choices. Run after unlock_costumes, so the lists are
// complete: a choice that is no whole number inside its list (past the end,
// negative, fractional, not a number, or lost to a damaged file) is read as
// 0, the blank, with one debug line for that layer.
void costume_file_load(engine::World& world);
void costume_file_save(engine::World& world);

// The image of entry `index` of an unlocked list, or the blank costume.
int costume_at(const std::vector<int>& list, int index);

// A wardrobe arrow: moves `selection` one entry back (step -1) or forward
// (+1) over `list`, wrapping round at either end. A selection outside the
// list lands inside it; with an empty list it becomes 0.
void costume_step(int& selection, const std::vector<int>& list, int step);

}  // namespace game
