#include "game/ui/focus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/type_ids.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

namespace {

constexpr double kHighlightMargin = 2;
constexpr double kHighlightAlpha = 0.9;
constexpr double kHighlightWash = 0.2;
// Sideways distance counts this much more than distance along the key's
// direction, so "down" prefers the control straight below.
constexpr double kCrossWeight = 2;
// Candidates closer than this in score count as level, and the one made
// first wins, so a symmetric screen walks the same way on every size.
constexpr double kTieScore = 6;

struct Target {
    engine::Instance* inst;
    Focusable* f;
    engine::Rect box;
};

double cx(const engine::Rect& r) { return (r.left + r.right) / 2; }
double cy(const engine::Rect& r) { return (r.top + r.bottom) / 2; }

std::vector<Target> targets(engine::World& w) {
    std::vector<Target> out;
    for (engine::TypeId t : {type::moobutton, type::moolvlbutton}) {
        if (!w.types().get(t)) continue;
        for (engine::Instance* i : w.all(t)) {
            auto* f = dynamic_cast<Focusable*>(i);
            if (!f) continue;
            const engine::Rect box = f->focus_box();
            if (!box.empty()) out.push_back({i, f, box});
        }
    }
    return out;
}

// Where the highlight starts: the first control that is not a way back, so
// the first press lands on what the screen is for.
const Target* first_target(const std::vector<Target>& ts) {
    for (const Target& t : ts) {
        const auto* b = dynamic_cast<const moobutton*>(t.inst);
        if (!b || (b->action != "back" && b->action != "exitpausemenu")) return &t;
    }
    return ts.empty() ? nullptr : &ts.front();
}

const Target* neighbour(const std::vector<Target>& ts, const Target& from, double dx, double dy) {
    const Target* best = nullptr;
    double best_score = std::numeric_limits<double>::infinity();
    for (const Target& t : ts) {
        if (t.inst == from.inst) continue;
        const double ox = cx(t.box) - cx(from.box), oy = cy(t.box) - cy(from.box);
        const double along = ox * dx + oy * dy;
        if (along <= 0) continue;
        const double across = std::fabs(ox * dy - oy * dx);
        const double score = along + kCrossWeight * across;
        if (!best || score < best_score - kTieScore) best_score = score, best = &t;
    }
    return best;
}

}  // namespace

void ButtonFocus::step(engine::World& w) {
    // While a fade runs the screen is covered or not there yet: a key must
    // not move or press what the player cannot see. Space is both jump and
    // a press here, so jump taps at the door would otherwise walk through
    // the level-complete screen unseen, and each press under the cover
    // could start a fade of its own.
    if (w.types().get(type::ootransition) && w.exists(type::ootransition)) return;
    const engine::Input& in = w.input();
    int dx = 0, dy = 0;
    if (in.key_pressed(kFocusLeft)) dx = -1;
    else if (in.key_pressed(kFocusRight)) dx = 1;
    else if (in.key_pressed(kFocusUp)) dy = -1;
    else if (in.key_pressed(kFocusDown)) dy = 1;
    const bool press = in.key_pressed(kFocusPressEnter) || in.key_pressed(kFocusPressSouth);
    if (dx == 0 && dy == 0 && !press) return;

    const std::vector<Target> ts = targets(w);
    const Target* cur = nullptr;
    for (const Target& t : ts) {
        if (t.inst->id() == current_) cur = &t;
        else t.f->focused = 0;
    }
    if (!cur) {
        // The first key only shows where the highlight is; it moves and
        // presses from the next key on.
        cur = first_target(ts);
        current_ = cur ? cur->inst->id() : engine::kNoInstance;
        if (cur) cur->f->focused = 1;
        return;
    }
    if (press) {
        cur->f->focus_activate();
        return;
    }
    if (const Target* next = neighbour(ts, *cur, dx, dy)) {
        cur->f->focused = 0;
        next->f->focused = 1;
        current_ = next->inst->id();
    }
}

void draw_focus_box(engine::DrawList& list, const engine::Rect& box) {
    // A light wash over the control and a white frame with a dark edge, so
    // it shows on light and dark backdrops alike.
    list.rect(box.left, box.top, box.right + 1, box.bottom + 1, engine::kWhite, kHighlightWash);
    const double m = kHighlightMargin;
    for (int k = 0; k < 2; ++k)
        list.rect(box.left - m - k, box.top - m - k, box.right + 1 + m + k, box.bottom + 1 + m + k, engine::kWhite,
                  kHighlightAlpha, true);
    list.rect(box.left - m - 2, box.top - m - 2, box.right + 3 + m, box.bottom + 3 + m, engine::kBlack,
              kHighlightAlpha, true);
}

}  // namespace game
