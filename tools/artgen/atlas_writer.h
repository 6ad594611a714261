// Bakes the fonts, packs every sprite frame and glyph into one atlas and
// writes atlas.png and manifest.json in the format the engine loads.
#pragma once

#include <string>

#include "sprite_set.h"

namespace artgen {

struct FontSpec {
    std::string name;  // manifest key, e.g. "font0"
    std::string ttf;   // path of the TrueType file
    float size;        // em size in drawing pixels
    int tpp;           // texels per drawing pixel
};

// Returns 1 on success, 0 (with a message on stderr) on failure.
int write_atlas(const SpriteSet& set, const std::vector<FontSpec>& fonts, const std::string& out_dir);

}  // namespace artgen
