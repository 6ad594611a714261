#include "game/core/notice.hpp"

#include <algorithm>
#include <array>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/game.hpp"

namespace game {

namespace {

// Long enough to read two lines, short enough not to be in the way. The
// clock does not run in the start-up scene, which the player never sees.
constexpr double kNoticeSeconds = 5;
constexpr double kFadeSeconds = 0.5;
// A dark band across the top of the screen, white text: readable over any
// backdrop and any theme colour, and clear of the HUD's palette and buttons
// at the bottom and sides.
constexpr double kBandAlpha = 0.75;
constexpr double kMargin = 4;
constexpr double kTopGap = 4;
const engine::Color kBand{24, 24, 28};

constexpr const char* kSaveFailedText = "Progress could not be saved";
constexpr const char* kUnreadableText = "Saved progress could not be read";
constexpr const char* kKeptText = "A copy was kept in:";

struct NoticeState {
    std::array<bool, 2> shown{};
    std::string text;
    int frames_left = 0;
    int frames_total = 0;
};

NoticeState& state() {
    static NoticeState s;
    return s;
}

// Breaks `text` into lines no wider than `width` in `font`: at spaces where
// it can, anywhere in a long path where it must.
std::string wrap(const engine::World& world, int font, const std::string& text, double width) {
    std::string out, line;
    auto fits = [&](const std::string& s) { return world.sprites().measure(font, s).width <= width; };
    for (char c : text) {
        std::string longer = line + c;
        if (line.empty() || fits(longer)) {
            line = std::move(longer);
            continue;
        }
        out += line + "#";
        line = std::string(1, c);
    }
    return out + line;
}

}  // namespace

void show_notice(NoticeKind kind, const std::string& where) {
    NoticeState& s = state();
    bool& shown = s.shown[static_cast<std::size_t>(kind)];
    if (shown) return;
    shown = true;
    s.text = kind == NoticeKind::save_failed ? kSaveFailedText : kUnreadableText;
    if (!where.empty()) s.text += std::string("\n") + kKeptText + "\n" + where;
    s.frames_left = s.frames_total = 0;  // set from the scene speed at the first update
}

void step_notice(const engine::World& world) {
    NoticeState& s = state();
    if (s.text.empty() || world.scene() == scene::ini_room) return;
    if (s.frames_total == 0) {
        s.frames_total = std::max(1, static_cast<int>(kNoticeSeconds * world.scene_desc().speed));
        s.frames_left = s.frames_total;
    }
    if (--s.frames_left <= 0) s.text.clear();
}

void draw_notice(engine::World& world, engine::DrawList& list) {
    const NoticeState& s = state();
    if (s.text.empty() || world.scene() == scene::ini_room) return;
    const int font = world.sprites().find_font("font0");
    const double gw = world.display().gui_width, width = gw - 4 * kMargin;
    // Each line of the message wraps on its own.
    std::string shown, rest = s.text;
    while (true) {
        const std::size_t nl = rest.find('\n');
        shown += wrap(world, font, rest.substr(0, nl), width);
        if (nl == std::string::npos) break;
        shown += "#";
        rest.erase(0, nl + 1);
    }
    const engine::TextSize t = world.sprites().measure(font, shown);
    const double fade_frames = kFadeSeconds * world.scene_desc().speed;
    const double alpha = s.frames_total > 0 ? std::min(1.0, s.frames_left / std::max(1.0, fade_frames)) : 1.0;
    const double w = std::min(gw - 2 * kMargin, t.width + 2 * kMargin), h = t.height + 2 * kMargin;
    const double left = (gw - w) / 2;
    list.rect(left, kTopGap, left + w, kTopGap + h, kBand, kBandAlpha * alpha);
    list.text(font, gw / 2, kTopGap + kMargin, shown, engine::kWhite, alpha, engine::HAlign::center,
              engine::VAlign::top);
}

std::optional<std::string> notice_text() {
    const NoticeState& s = state();
    if (s.text.empty()) return std::nullopt;
    return s.text;
}

void reset_notices() { state() = NoticeState{}; }

}  // namespace game
