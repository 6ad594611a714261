// A tiny atlas and catalogue for the renderer tests: written as a real
// atlas.png + manifest.json in a temp folder and loaded the way the game
// loads its own, so the tests do not depend on the built assets.
#pragma once

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/graphics/sprites.hpp"
#include "engine/storage/temporary_folder.hpp"

namespace engine::render_test {

// A fresh folder per fixture, removed afterwards.
struct TempDir : engine::TempFolder {
    TempDir() : engine::TempFolder("bw-render-test") {}
    std::string str() const { return path; }
};

// Atlas layout (64 x 16 texels):
//   "white"  (0, 0, 16, 16)  4 x 4 world px at 4 texels per px, origin (0, 0)
//   "arrow"  (16, 0, 8, 4)   8 x 4 world px at 1 texel per px, origin (2, 1):
//                            left half red, right half blue (the tip)
//   "hidden" same art as white, never drawn
//   font "small": glyph 'A' (24, 0, 4, 4) at 2 texels per px -> 2 x 2 px,
//                 xoff 0, yoff -2, advance 5; ascent 3, line height 4
struct RenderFixture {
    static constexpr int kAtlasW = 64, kAtlasH = 16;
    TempDir folder;
    SpriteCatalogue sprites;
    int white = -1, arrow = -1, hidden = -1, font = -1;

    RenderFixture() {
        std::vector<std::uint8_t> px(kAtlasW * kAtlasH * 4, 0);
        auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
            std::uint8_t* p = &px[(y * kAtlasW + x) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        };
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) put(x, y, 255, 255, 255);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) x < 4 ? put(16 + x, y, 255, 0, 0) : put(16 + x, y, 0, 0, 255);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) put(24 + x, y, 255, 255, 255);
        stbi_write_png(folder.file("atlas.png").c_str(), kAtlasW, kAtlasH, 4, px.data(), kAtlasW * 4);

        auto sprite = [](int w, int h, double ox, double oy, int tpp, nlohmann::json rect, bool draw) {
            return nlohmann::json{{"width", w},       {"height", h}, {"origin", {ox, oy}},
                                  {"bbox", {0, 0, w - 1, h - 1}}, {"mask", "box"}, {"tpp", tpp},
                                  {"draw", draw},     {"frames", {{{"rect", rect}}}}};
        };
        nlohmann::json doc = {
            {"atlas", "atlas.png"},
            {"atlas_width", kAtlasW},
            {"atlas_height", kAtlasH},
            {"sprites",
             {{"white", sprite(4, 4, 0, 0, 4, {0, 0, 16, 16}, true)},
              {"arrow", sprite(8, 4, 2, 1, 1, {16, 0, 8, 4}, true)},
              {"hidden", sprite(4, 4, 0, 0, 4, {0, 0, 16, 16}, false)}}},
            {"fonts",
             {{"small",
               {{"size", 4}, {"line_height", 4}, {"ascent", 3}, {"tpp", 2},
                {"glyphs", {{"65", {{"rect", {24, 0, 4, 4}}, {"xoff", 0}, {"yoff", -2}, {"advance", 5}}}}}}}}}};
        std::ofstream(folder.file("manifest.json")) << doc.dump();
        std::string error;
        if (!sprites.load_manifest(folder.str(), error)) ADD_FAILURE() << error;
        white = sprites.find("white");
        arrow = sprites.find("arrow");
        hidden = sprites.find("hidden");
        font = sprites.find_font("small");
    }
};

}  // namespace engine::render_test
