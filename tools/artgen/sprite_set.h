// The set of sprites the generator builds: each sprite's size, origin, mask,
// animation data and rendered frames, ready to be packed into the atlas.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "raster.h"

namespace artgen {

// How the engine is expected to draw a sprite: multiplied by the colour theme
// or in its own colours. Only the contact sheet reads it; the game decides.
enum class Tint { Theme, None };

struct Sprite {
    std::string name;
    int w = 16, h = 16;   // world pixels per frame
    int ox = 8, oy = 8;   // origin, world pixels from the frame's top-left
    int tpp = 4;
    bool precise = false;  // precise per-frame bits, else the bbox is the mask
    float speed = 0.0f;
    bool draw = true;
    Tint tint = Tint::Theme;
    // Drawn tiled: its frames wrap seamlessly, and the atlas pads them with
    // the opposite edge so filtering across a tile edge meets the next tile.
    bool tiles = false;
    std::string notes;
    std::vector<Canvas> frames;
    // Optional explicit masks (world resolution, row-major 0/1); when absent the
    // mask is taken from the art: a world pixel is set when its texels are at
    // least half covered.
    std::vector<std::vector<uint8_t>> masks;
    std::optional<std::array<int, 4>> bbox;  // forced bbox (box masks)

    Canvas& add_frame() {
        frames.emplace_back(w, h, tpp);
        return frames.back();
    }
};

class SpriteSet {
public:
    // Creates a sprite; the caller fills in frames and details.
    Sprite& make(const std::string& name, int w, int h, int ox, int oy);
    const std::vector<Sprite>& all() const { return sprites_; }
    std::vector<Sprite>& all() { return sprites_; }
    // Image numbers the game refers to, mapped to sprite names.
    std::map<int, std::string> numbered;

private:
    std::vector<Sprite> sprites_;
};

// A w x h mask with the inclusive box (l, t)-(r, b) set.
std::vector<uint8_t> box_mask(int w, int h, int l, int t, int r, int b);

// The mask of one frame at world resolution.
std::vector<uint8_t> frame_mask(const Sprite& s, size_t frame);

// Drawing modules; each adds its sprites to the set.
void add_blocks(SpriteSet& set);
void add_hazards(SpriteSet& set);
void add_player(SpriteSet& set);
void add_costumes(SpriteSet& set);
void add_gui(SpriteSet& set, const std::string& title_font);
void add_backdrops(SpriteSet& set);

}  // namespace artgen
