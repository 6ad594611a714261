#include "game/tools/level_list.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/world.hpp"
#include "engine/storage/file_search.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

namespace {

constexpr const char* kListPattern = "*.dat";
constexpr double kListX = 30;
constexpr double kListRowStep = 20;
// The buttons are dark bars under their white captions, low enough that
// two rows never overlap (one click, one level).
constexpr const char* kButtonImage = "ssbackingrectangle";
constexpr double kButtonYScale = 0.75;
constexpr double kCaptionMargin = 16;  // bar beyond a long caption, both sides together
constexpr std::size_t kEndingLength = 4;  // ".dat"

// The caption: the file name without its ".dat" ending. A click opens the
// caption with ".dat" put back, so only the ending may go: cutting at the
// first "." would turn "b.two.dat" into "bo.dat", a file that is not there.
std::string caption_of(const std::string& file) {
    return file.size() >= kEndingLength ? file.substr(0, file.size() - kEndingLength) : file;
}

}  // namespace

void controller_levelselect::on_create() { load_level_list(world()); }

void load_level_list(engine::World& world) {
    int i = 0;
    const int image = world.sprites().find(kButtonImage);
    std::vector<moobutton*> buttons;
    for (const std::string& file : engine::find_files(config().data_dir, kListPattern)) {
        if (auto* b = world.create_as<moobutton>(type::moobutton, kListX, kListRowStep * i)) {
            b->action = "loadlevel";
            b->name = caption_of(file);
            b->colourise = 0;
            b->set_sprite(image);
            // A long file name gets a bar wide enough to hold it, so the
            // whole caption can be clicked.
            const engine::Sprite* bar = world.sprites().get(image);
            const double caption = world.sprites().measure(b->font, b->name).width;
            const double xscale = bar && bar->width > 0 ? std::max(1.0, (caption + kCaptionMargin) / bar->width) : 1;
            b->set_scale(xscale, kButtonYScale);
            buttons.push_back(b);
        }
        ++i;
    }
    // The rows start at the GUI layer's corner, where a bar centred on its
    // place would hang over the top and left edges: the whole list moves in
    // just far enough to show every bar, with its caption, in full.
    double left = 0, top = 0;
    for (const moobutton* b : buttons) {
        left = std::min(left, b->bbox().left);
        top = std::min(top, b->bbox().top);
    }
    for (moobutton* b : buttons) {
        b->move_by(-left, -top);
        b->xtext -= left;
        b->ytext -= top;
    }
    world.log().line(std::to_string(i) + " levels loaded");
}

void level_list_create(engine::World& world) {
    world.create(type::controller_background, 0, 0);
    world.create(type::controller_levelselect, 0, 0);
}

}  // namespace game
