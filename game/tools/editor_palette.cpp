#include "game/tools/editor_palette.hpp"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/desktop/desktop_services.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "engine/storage/number_text.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/tools/controller_editor.hpp"

namespace game {

namespace {

constexpr int kMaxCount = 99;
constexpr int kCountWhenTooHigh = 1;
constexpr double kCountTextOffset = 15;
constexpr const char* kEmptyCell = "000";
// Dark text reads on the editor's light backdrop.
const engine::Color kCountColor{40, 40, 40};

// A press of the primary button on this palette instance, in edit mode.
bool clicked(const engine::Instance& self) {
    const engine::Input& in = self.world().input();
    if (!in.pointer_pressed(0) || globals().mode != "edit") return false;
    return self.bbox().contains(in.pointer_world_x(0), in.pointer_world_y(0));
}

// Every row but the empty cell's is clicked where its block is drawn.
void set_row_mask(engine::Instance& self, const std::string& code) {
    self.set_mask(code == kEmptyCell ? -1 : self.world().sprites().find("ssblock001"));
}

void draw_block_image(const engine::Instance& self, engine::DrawList& list, const std::string& code) {
    const int sprite = self.world().sprites().find("ssblock" + code);
    if (sprite >= 0) list.sprite(sprite, 0, self.x(), self.y(), 1, 1, 0, engine::kWhite, 1);
}

}  // namespace

std::string three_digit(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

void apply_count_answer(engine::World& world, const std::string& code, double answer) {
    Globals& g = globals();
    // A count below 0 cannot be written as a three-digit count; such an
    // answer is taken as a slip of the hand and leaves the palette as it was.
    if (!std::isfinite(answer) || answer < 0) {
        world.log().line("count " + engine::format_number(answer) + " for " + code + " ignored: it must be 0 to 99");
        return;
    }
    // Counts are whole blocks: a fraction counts as the nearest whole number.
    long a = std::lround(answer);
    if (a == 0) {
        g.placeblocks.erase(code);
        return;
    }
    if (a > kMaxCount) {
        if (world.has_desktop()) world.desktop().message(kCountTooHighMessage);
        a = kCountWhenTooHigh;
    }
    g.placeblocks[code] = three_digit(static_cast<int>(a));
}

// ---- block picker --------------------------------------------------------

void ooeditorblocks::on_create() { image_speed = 0; }

void ooeditorblocks::set_block(const std::string& code) {
    block = code;
    set_row_mask(*this, code);
}

void ooeditorblocks::on_step() {
    if (block == kEmptyCell || !clicked(*this)) return;
    if (auto* ed = dynamic_cast<controller_editor*>(world().first(type::controller_editor))) ed->blockplace = block;
}

void ooeditorblocks::on_draw(engine::DrawList& list) { draw_block_image(*this, list, block); }

void ooeditorblocks::write_fields(nlohmann::json& out) const { out["block"] = block; }

// ---- count entry -----------------------------------------------------------

void ooeditoravail::on_create() { image_speed = 0; }

void ooeditoravail::set_block(const std::string& code) {
    block = code;
    set_row_mask(*this, code);
    refresh();
}

void ooeditoravail::refresh() {
    const auto& pal = globals().placeblocks;
    auto it = pal.find(block);
    amount = it == pal.end() ? kEmptyCell : it->second;
}

void ooeditoravail::on_step() {
    engine::World& w = world();
    if (block != kEmptyCell && clicked(*this) && w.has_desktop()) {
        // A cancelled prompt leaves the count as it was.
        if (const auto answer = w.desktop().get_number(kCountPrompt, 0)) apply_count_answer(w, block, *answer);
    }
    refresh();
}

void ooeditoravail::on_custom(int n) {
    if (n == 0) refresh();
}

void ooeditoravail::on_draw(engine::DrawList& list) {
    draw_block_image(*this, list, block);
    if (block == kEmptyCell) return;
    list.text(world().sprites().find_font("fnt_editor"), x() + kCountTextOffset, y(), amount, kCountColor, 1,
              engine::HAlign::left, engine::VAlign::middle);
}

void ooeditoravail::write_fields(nlohmann::json& out) const {
    out["block"] = block;
    out["amount"] = amount;
}

}  // namespace game
