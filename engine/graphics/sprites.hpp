// Sprite and font catalogue: what the atlas holds and where.
//
// Sprites have frames, an origin, a bounding box and, per frame, a precise
// collision mask at world resolution (or just the box). Art may be stored at
// a higher texel density than world pixels; `tpp` says how many texels make
// one world pixel. Fonts are baked glyphs in the same atlas. The catalogue is
// loaded from the build's manifest.json, and tests may add sprites by hand.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct AtlasRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct SpriteFrame {
    AtlasRect rect;
    // Precise mask: width * height bytes, row by row, 1 = solid. Empty for
    // box-masked sprites.
    std::vector<std::uint8_t> mask;
};

struct Sprite {
    std::string name;
    int width = 0, height = 0;     // world pixels
    double origin_x = 0, origin_y = 0;
    int bbox_left = 0, bbox_top = 0, bbox_right = -1, bbox_bottom = -1;  // inclusive, frame-relative
    bool precise = false;
    double speed = 1;             // default animation speed, frames per game frame
    bool drawn = true;            // false for masks that are never drawn
    int tpp = 1;                  // texels per world pixel
    std::vector<SpriteFrame> frames;

    int frame_count() const { return static_cast<int>(frames.size()); }
    // Solid pixel test in frame-local pixel coordinates (0..width-1).
    bool solid(int frame, int px, int py) const;
};

struct Glyph {
    AtlasRect rect;
    double xoff = 0, yoff = 0, advance = 0;
};

struct Font {
    std::string name;
    double size = 0, line_height = 0, ascent = 0;
    int tpp = 1;
    std::array<std::optional<Glyph>, 256> glyphs;
    const Glyph* glyph(unsigned char c) const { return glyphs[c] ? &*glyphs[c] : nullptr; }
};

struct TextSize {
    double width = 0, height = 0;
};

class SpriteCatalogue {
public:
    // Loads manifest.json from `dir`. On failure returns false with a message
    // naming the file and the problem in `error`.
    bool load_manifest(const std::string& dir, std::string& error);
    // The same from the manifest's text; `path` names it in messages and its
    // folder holds the atlas. Every number is range-checked before it is
    // converted and sizes are bounded, so a damaged manifest is refused
    // with a message, never trusted.
    bool parse_manifest(const std::string& text, const std::string& dir, std::string& error);

    int add(Sprite sprite);  // returns the new id (replaces a sprite of the same name)
    int find(const std::string& name) const;  // -1 when absent
    // The same for a name the code spells out ("ssblock001"): remembered by
    // where the text lives, so drawing code that names its images every
    // frame pays a pointer lookup and a short compare, not a string hash.
    int find(const char* name) const;
    // Images the game refers to by number (backdrops, costume pieces).
    int find_number(int number) const;
    void set_number(int number, int sprite) { numbered_[number] = sprite; }
    const Sprite* get(int id) const { return id < 0 || id >= count() ? nullptr : &sprites_[id]; }
    int count() const { return static_cast<int>(sprites_.size()); }

    int add_font(Font font);
    int find_font(const std::string& name) const;
    const Font* font(int id) const;

    // Size of a text in a font at scale 1, with "#" starting a new line.
    TextSize measure(int font, const std::string& text) const;

    const std::string& atlas_path() const { return atlas_path_; }
    int atlas_width() const { return atlas_w_; }
    int atlas_height() const { return atlas_h_; }

    // Names only ever get added (a replaced sprite keeps its id), so a name
    // looked up in the same catalogue with the same number of sprites gives
    // the same answer: SpriteName keys its cache on these two.
    std::uint64_t serial() const { return serial_.value; }
    // Counts every change to the sprites (a replaced one included), so what
    // was worked out from a sprite can tell whether it still holds.
    std::uint64_t version() const { return version_; }

private:
    // A number no other catalogue has, a copy included.
    struct Serial {
        Serial();
        Serial(const Serial&) : Serial() {}
        Serial& operator=(const Serial&) { return *this; }
        std::uint64_t value;
    };
    Serial serial_;
    std::uint64_t version_ = 0;
    struct Named {
        std::string name;
        int id;
    };
    mutable std::unordered_map<const char*, Named> by_text_;
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, int> by_name_;
    std::unordered_map<int, int> numbered_;
    std::vector<Font> fonts_;
    std::unordered_map<std::string, int> font_by_name_;
    std::string atlas_path_;
    int atlas_w_ = 0, atlas_h_ = 0;
};

// A sprite that code names by a fixed name, looked up once and then kept
// as its id, so drawing code can name its images every frame without a
// string hash per draw:
//   static const SpriteName kDoor{"ssblock016"};
//   list.sprite(kDoor.id(world.sprites()), ...);
// The cached id follows the catalogue it was last asked of; a different
// catalogue, or new sprites in it, look the name up again.
class SpriteName {
public:
    explicit SpriteName(const char* name) : name_(name) {}
    int id(const SpriteCatalogue& catalogue) const {
        if (serial_ != catalogue.serial() || count_ != catalogue.count()) {
            id_ = catalogue.find(name_);
            serial_ = catalogue.serial();
            count_ = catalogue.count();
        }
        return id_;
    }
    const char* name() const { return name_; }

private:
    const char* name_;
    mutable std::uint64_t serial_ = 0;
    mutable int count_ = -1;
    mutable int id_ = -1;
};

// Splits a text at "#" line breaks ("\#" stays a literal "#").
std::vector<std::string> split_text_lines(const std::string& text);

}  // namespace engine
