// The themed backgrounds: a wash in the theme's colours with the world's two
// backdrop images scrolling slowly across it (controller_background), or
// three plain circle images (controller_background_vec), and in the level's
// place mode the placement grid. They draw at depth 80, behind everything
// else of the world layer.
//
// Which scene holds which: the menu, level and level-complete scenes hold a
// controller_background (so the world's backdrops and the grid show), the
// editor holds a controller_background_vec (a quieter backdrop behind the
// painted grid), the start-up scene none (it only fades over black).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/graphics/color.hpp"
#include "engine/runtime/instance.hpp"

namespace engine {
class World;
}

namespace game {

inline constexpr double kBackgroundDepth = 80;

class controller_background : public engine::Instance {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    double xx1 = 0;   // scroll counter, one pixel per step
    double spd1 = 10;  // frames per step of xx1
    engine::Color backcol = engine::kWhite;

protected:
    // The parts both backgrounds share: the stretched base image with the
    // wash over it, and the grid in place mode.
    void draw_base(engine::DrawList& list, double wash_alpha) const;
    void draw_grid(engine::DrawList& list) const;
};

class controller_background_vec : public controller_background {
public:
    void on_create() override;
    void on_draw(engine::DrawList& list) override;
};

// Creates the background a scene holds (see above); nothing for scene 0.
void create_scene_background(engine::World& world, int scene);

}  // namespace game
