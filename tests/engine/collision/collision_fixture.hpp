// A small world for collision tests: one scene, a few types and sprites
// drawn by hand ('#' = solid pixel).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/world.hpp"

namespace bwtest {

// Adds nothing to Instance; it gives the type factories below a concrete class to create.
class Thing : public engine::Instance {};

// The first frame sets the size, and at() throws if it is missing or has no rows. Later frames
// must be at least as large, since their characters are read without a bounds check.
inline engine::Sprite make_sprite(const std::string& name, const std::vector<std::vector<std::string>>& frames,
                                  double ox, double oy, bool precise = true) {
    engine::Sprite s;
    s.name = name;
    s.height = static_cast<int>(frames.at(0).size());
    s.width = static_cast<int>(frames.at(0).at(0).size());
    s.origin_x = ox;
    s.origin_y = oy;
    s.precise = precise;
    // The box starts inside out, so the first solid pixel sets all four edges and a sprite without
    // one keeps right < left, an empty box. Edges are inclusive and shared by all frames: a lone
    // row "####...." gives left 0 and right 3.
    s.bbox_left = s.width, s.bbox_top = s.height, s.bbox_right = -1, s.bbox_bottom = -1;
    for (const auto& rows : frames) {
        engine::SpriteFrame f;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                bool on = rows[y][x] == '#';
                f.mask.push_back(on ? 1 : 0);
                if (!on) continue;
                s.bbox_left = std::min(s.bbox_left, x), s.bbox_right = std::max(s.bbox_right, x);
                s.bbox_top = std::min(s.bbox_top, y), s.bbox_bottom = std::max(s.bbox_bottom, y);
            }
        }
        // The drawing has already shaped the box, which is then the whole shape.
        if (!precise) f.mask.clear();
        s.frames.push_back(std::move(f));
    }
    return s;
}

// A w x h box-masked sprite with its origin at (ox, oy).
inline engine::Sprite make_box(const std::string& name, int w, int h, double ox, double oy) {
    engine::Sprite s;
    s.name = name;
    s.width = w, s.height = h;
    s.origin_x = ox, s.origin_y = oy;
    s.bbox_left = 0, s.bbox_top = 0, s.bbox_right = w - 1, s.bbox_bottom = h - 1;
    s.frames.resize(1);
    return s;
}

// A w x h precise sprite, every pixel solid.
inline engine::Sprite make_solid(const std::string& name, int w, int h, double ox, double oy) {
    return make_sprite(name, {std::vector<std::string>(h, std::string(w, '#'))}, ox, oy);
}

class CollisionWorld : public ::testing::Test {
protected:
    // kHazard and kSolid get no factory and serve as query targets. Wall and floor join kSolid
    // through their family list, and wall also descends from kBlock, so a query for either finds a
    // wall.
    static constexpr engine::TypeId kHazard = 8, kSolid = 9, kBlock = 20, kWall = 21, kProbe = 22, kFloor = 23;

    void SetUp() override {
        using engine::TypeDesc;
        auto factory = [] { return std::make_unique<Thing>(); };
        engine::TypeRegistry& t = world.types();
        t.add(TypeDesc{kHazard, "hazard", engine::kNoType, {}, "", false, {}, {}});
        t.add(TypeDesc{kSolid, "block_solid", engine::kNoType, {}, "", false, {}, {}});
        t.add(TypeDesc{kBlock, "block", engine::kNoType, {}, "", false, {}, factory});
        // A descendant of block that is also solid, and another solid type.
        t.add(TypeDesc{kWall, "wall", kBlock, {kSolid}, "", false, {}, factory});
        t.add(TypeDesc{kFloor, "floor", engine::kNoType, {kSolid}, "", false, {}, factory});
        t.add(TypeDesc{kProbe, "probe", engine::kNoType, {}, "", false, {}, factory});
        engine::SceneDesc scene;
        scene.number = 0;
        scene.width = 800, scene.height = 800;
        world.add_scene(scene);
        world.start();
    }

    // Adding a sprite under a name already in the catalogue replaces the old one and keeps its id;
    // some tests rely on this.
    int sprite(engine::Sprite s) { return world.sprites().add(std::move(s)); }

    // The world owns the instance. A sprite_id of -1 leaves it without a shape but still with a
    // position.
    engine::Instance* make(engine::TypeId type, double x, double y, int sprite_id) {
        engine::Instance* i = world.create(type, x, y);
        i->set_sprite(sprite_id);
        return i;
    }

    engine::World world;
};

}  // namespace bwtest
