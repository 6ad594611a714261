// The editor's two palette columns, one row per block code "000" to "027":
// the block pickers (ooeditorblocks) on the left choose what the primary
// mouse button paints, the count entries (ooeditoravail) on the right show
// and set how many of that block the level's palette hands out.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/runtime/instance.hpp"

namespace engine {
class World;
}

namespace game {

inline constexpr int kEditorRows = 28;
inline constexpr double kPickerX = 20;
inline constexpr double kCountEntryMargin = 80;  // from the scene's right edge
inline constexpr double kHiddenColumnX = -100;   // where Tab parks both columns
inline constexpr double kFirstRowY = 18;
inline constexpr double kRowStep = 18;
inline constexpr const char* kCountPrompt = "how many?";
inline constexpr const char* kCountTooHighMessage = "you idiot. it must be less than 100";

// The three-digit text of a row or count: 0 -> "000", 7 -> "007", 42 -> "042".
std::string three_digit(int n);

// Applies an answer of the count prompt to the palette entry of `code`:
// 0 removes the entry, 1 to 99 store it as three digits, above 99 shows the
// message and stores 1. A negative or non-finite answer changes nothing; a
// fractional one counts as the nearest whole number (2.5 -> 3, 0.4 -> 0).
void apply_count_answer(engine::World& world, const std::string& code, double answer);

class ooeditorblocks : public engine::Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // Sets the row's code and, for every row but the empty cell's, the
    // click area: the block's own cell.
    void set_block(const std::string& code);

    std::string block;
};

class ooeditoravail : public engine::Instance {
public:
    void on_create() override;
    void on_step() override;
    // Custom event 0: re-read the count after a load or a clear.
    void on_custom(int n) override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    void set_block(const std::string& code);
    // `amount` from the palette map, "000" when the map has no entry.
    void refresh();

    std::string block;
    std::string amount = "000";
};

}  // namespace game
