/*
 * Holds sprites and fonts in vectors whose indices serve as ids, with maps from names and numbers
 * to those ids. Loading reads the manifest text, checks its sizes and rectangles, builds each
 * sprite or font locally and then hands it to the same add methods that callers can use directly.
 * Adding under a known name replaces the entry but keeps its id, so ids held elsewhere stay
 * usable. Lookups answer -1 or null for what is absent. The file also answers pixel collision
 * tests and measures text, using the line splitting rule defined here.
 */
#include "engine/graphics/sprites.hpp"

#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/storage/file_io.hpp"

namespace engine {

// Points outside the sprite are never solid. A box-masked sprite is tested against its inclusive
// bounding box and ignores the frame; a precise one looks up the mask byte of that frame, and a
// missing mask counts as empty.
bool Sprite::solid(int frame, int px, int py) const {
    if (px < 0 || py < 0 || px >= width || py >= height) return false;
    if (!precise) return px >= bbox_left && px <= bbox_right && py >= bbox_top && py <= bbox_bottom;
    if (frames.empty()) return false;
    int n = frame_count();
    // The double modulo wraps negative frames too: with 4 frames, -1 becomes 3 and 5 becomes 1.
    const SpriteFrame& f = frames[((frame % n) + n) % n];
    if (f.mask.empty()) return false;
    return f.mask[static_cast<std::size_t>(py) * width + px] != 0;
}

// Counting starts at 1 because SpriteName begins with serial 0, which therefore matches no
// catalogue. The counter is atomic so that catalogues made on different threads still get distinct
// numbers.
SpriteCatalogue::Serial::Serial() {
    static std::atomic<std::uint64_t> next{1};
    value = next++;
}

// The version goes up on both paths, since a replacement changes the art while the id and count
// stay the same. Growing sprites_ may move its elements, so pointers obtained from get() should
// not be kept across an add.
int SpriteCatalogue::add(Sprite sprite) {
    ++version_;
    auto it = by_name_.find(sprite.name);
    if (it != by_name_.end()) {
        sprites_[it->second] = std::move(sprite);
        return it->second;
    }
    int id = static_cast<int>(sprites_.size());
    // The name must be recorded before the sprite is moved into the vector, which may leave it
    // empty.
    by_name_[sprite.name] = id;
    sprites_.push_back(std::move(sprite));
    return id;
}

int SpriteCatalogue::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? -1 : it->second;
}

// Looks in by_text_ by the pointer itself first and falls back to the string lookup. A remembered
// id needs no refreshing, because ids survive replacement. The method is const but may write to
// by_text_.
int SpriteCatalogue::find(const char* name) const {
    if (!name) return -1;
    auto it = by_text_.find(name);
    // The text at that place may have changed (a buffer reused): compare it.
    if (it != by_text_.end() && it->second.name == name) return it->second.id;
    // Only found names are kept: one that is missing now may be added later.
    const int id = find(std::string(name));
    // The name is stored as a copy, so the comparison above has the old characters to check
    // against if the buffer's contents change.
    if (id >= 0) by_text_[name] = {name, id};
    return id;
}

int SpriteCatalogue::find_number(int number) const {
    auto it = numbered_.find(number);
    return it == numbered_.end() ? -1 : it->second;
}

// Follows the same replace-or-append scheme as add(), but leaves version_ alone, as that counts
// sprite changes only.
int SpriteCatalogue::add_font(Font font) {
    auto it = font_by_name_.find(font.name);
    if (it != font_by_name_.end()) {
        fonts_[it->second] = std::move(font);
        return it->second;
    }
    int id = static_cast<int>(fonts_.size());
    font_by_name_[font.name] = id;
    fonts_.push_back(std::move(font));
    return id;
}

int SpriteCatalogue::find_font(const std::string& name) const {
    auto it = font_by_name_.find(name);
    return it == font_by_name_.end() ? -1 : it->second;
}

// The pointer refers into fonts_, so it may dangle after add_font() appends another font.
const Font* SpriteCatalogue::font(int id) const {
    if (id < 0 || id >= static_cast<int>(fonts_.size())) return nullptr;
    return &fonts_[id];
}

std::vector<std::string> split_text_lines(const std::string& text) {
    // Starting with one line means an empty text yields one empty line, and a trailing break
    // yields an empty last line. The text a\#b#c becomes "a#b" and "c".
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == '#') {
            lines.back() += '#';
            ++i;
        } else if (c == '#' || c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// The width is that of the widest line and the height is the line height times the number of
// lines. With no font, "ab#c" measures 12 by 20: two cells of 6 across and two lines of 10.
TextSize SpriteCatalogue::measure(int font_id, const std::string& text) const {
    const Font* f = font(font_id);
    auto lines = split_text_lines(text);
    TextSize size;
    // Without a font, fall back to a fixed 6 x 10 cell so layout code still
    // gets sensible numbers (a missing font must never crash a screen).
    double line_h = f ? f->line_height : 10;
    for (const auto& line : lines) {
        double w = 0;
        for (unsigned char c : line) {
            const Glyph* g = f ? f->glyph(c) : nullptr;
            // A character the font has no glyph for still takes up half the font size, so it
            // widens the line instead of vanishing from the layout.
            w += g ? g->advance : (f ? f->size * 0.5 : 6);
        }
        size.width = std::max(size.width, w);
    }
    size.height = line_h * static_cast<double>(lines.size());
    return size;
}

namespace {

// Bounds of a sane manifest: the atlas is one texture, and no sprite is
// larger than it. They keep a damaged file from asking for gigabytes.
constexpr int kMaxAtlasSide = 16384;
// Together with the check in decode_mask, this caps one frame's mask at 4096 x 4096 bytes, or 16
// MiB.
constexpr int kMaxSpriteSide = 4096;
constexpr int kMaxTexelsPerPixel = 16;
constexpr std::size_t kManifestReadLimit = 64u * 1024u * 1024u;

// A whole number in [lo, hi], checked before it is converted (a double
// outside int's range must never reach the cast).
int whole(const nlohmann::json& j, const std::string& what, int lo, int hi) {
    // A value that is not a number becomes NaN, which fails every comparison. The range test below
    // is written as a negation so that NaN ends up in the same error.
    const double v = j.is_number() ? j.get<double>() : std::nan("");
    if (!(v >= lo && v <= hi) || v != std::floor(v))
        throw std::runtime_error(what + " must be a whole number from " + std::to_string(lo) + " to " +
                                 std::to_string(hi));
    return static_cast<int>(v);
}

// The fallback applies only when the key is absent. A key that is present with a wrong type or
// range throws, as in whole().
int whole_or(const nlohmann::json& obj, const char* key, int fallback, const std::string& what, int lo, int hi) {
    return obj.contains(key) ? whole(obj[key], what + " " + key, lo, hi) : fallback;
}

// Any other character reads as 0, that is, four empty pixels.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// One bit per pixel, rows of (w + 3) / 4 hex digits. Bits too short for the
// size give no mask, which tests exactly like an empty one, so nothing is
// allocated for pixels the file does not describe.
std::vector<std::uint8_t> decode_mask(const std::string& hex, int w, int h) {
    const std::size_t width = static_cast<std::size_t>(w), height = static_cast<std::size_t>(h);
    // Each row starts on a fresh digit. A width of 10 takes 3 digits, and the last digit's two low
    // bits are padding that is never read.
    const std::size_t digits_per_row = (width + 3) / 4;
    if (hex.size() < digits_per_row * height) return {};
    std::vector<std::uint8_t> mask(width * height, 0);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const int v = hex_digit(hex[y * digits_per_row + x / 4]);
            // The highest bit is the leftmost pixel: digit "a" is 1010 in binary, so the first and
            // third of its four pixels are solid.
            if (v & (8 >> (x % 4))) mask[y * width + x] = 1;
        }
    }
    return mask;
}

// Anything but a four-element array gives an empty rectangle, while a bad number inside such an
// array throws.
AtlasRect read_rect(const nlohmann::json& j, const std::string& what) {
    AtlasRect r;
    if (j.is_array() && j.size() == 4)
        r = {whole(j[0], what, 0, kMaxAtlasSide), whole(j[1], what, 0, kMaxAtlasSide),
             whole(j[2], what, 0, kMaxAtlasSide), whole(j[3], what, 0, kMaxAtlasSide)};
    return r;
}

}  // namespace

bool SpriteCatalogue::load_manifest(const std::string& dir, std::string& error) {
    const std::string path = dir + "/manifest.json";
    const auto text = read_file(path, kManifestReadLimit);
    if (!text) {
        error = "cannot open asset manifest " + path;
        return false;
    }
    return parse_manifest(*text, dir, error);
}

// Here dir only builds the atlas path and the name used in messages; no file is opened. Entries
// join the catalogue as they are read, so a failure partway leaves the earlier ones in place.
bool SpriteCatalogue::parse_manifest(const std::string& text, const std::string& dir, std::string& error) {
    const std::string path = dir + "/manifest.json";
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "asset manifest " + path + " is not valid JSON";
        return false;
    }
    // Required fields are read with at(), which throws when they are missing, and optional ones
    // with value() and a default. Those errors, the range errors from whole() and non-numeric keys
    // given to stoi all end in the one handler below.
    try {
        atlas_path_ = dir + "/" + doc.value("atlas", std::string("atlas.png"));
        atlas_w_ = whole_or(doc, "atlas_width", 0, "the", 0, kMaxAtlasSide);
        atlas_h_ = whole_or(doc, "atlas_height", 0, "the", 0, kMaxAtlasSide);
        for (auto& [name, js] : doc.at("sprites").items()) {
            Sprite s;
            s.name = name;
            const std::string what = "sprite " + name;
            s.width = whole(js.at("width"), what + " width", 1, kMaxSpriteSide);
            s.height = whole(js.at("height"), what + " height", 1, kMaxSpriteSide);
            s.origin_x = js.at("origin").at(0).get<double>();
            s.origin_y = js.at("origin").at(1).get<double>();
            const auto& bb = js.at("bbox");
            const auto corner = [&](int i) { return whole(bb.at(i), what + " bbox", -kMaxSpriteSide, kMaxSpriteSide); };
            s.bbox_left = corner(0), s.bbox_top = corner(1);
            s.bbox_right = corner(2), s.bbox_bottom = corner(3);
            s.precise = js.value("mask", std::string("box")) == "precise";
            s.speed = js.value("speed", 1.0);
            s.drawn = js.value("draw", true);
            s.tpp = whole_or(js, "tpp", 1, what, 1, kMaxTexelsPerPixel);
            for (const auto& jf : js.at("frames")) {
                SpriteFrame f;
                f.rect = read_rect(jf.at("rect"), what + " rect");
                // The mask's layout depends on width and height, so both must have been read by
                // now.
                if (s.precise) f.mask = decode_mask(jf.value("bits", std::string()), s.width, s.height);
                s.frames.push_back(std::move(f));
            }
            add(std::move(s));
        }
        // This comes after the sprites because numbers are resolved to ids by name. A number whose
        // sprite is unknown is skipped, and find_number() then answers -1 for it unless it was set
        // earlier.
        if (doc.contains("numbered")) {
            for (auto& [num, name] : doc["numbered"].items()) {
                int id = find(name.get<std::string>());
                if (id >= 0) numbered_[std::stoi(num)] = id;
            }
        }
        if (doc.contains("fonts")) {
            for (auto& [name, jf] : doc["fonts"].items()) {
                Font f;
                f.name = name;
                f.size = jf.value("size", 12.0);
                // The size is read first because it is also the default for line height and
                // ascent.
                f.line_height = jf.value("line_height", f.size);
                f.ascent = jf.value("ascent", f.size);
                f.tpp = whole_or(jf, "tpp", 1, "font " + name, 1, kMaxTexelsPerPixel);
                for (auto& [code, jg] : jf.at("glyphs").items()) {
                    int c = std::stoi(code);
                    // The glyph table has 256 entries indexed by byte, so other codes are passed
                    // over without failing the load.
                    if (c < 0 || c > 255) continue;
                    Glyph g;
                    g.rect = read_rect(jg.at("rect"), "font " + name + " glyph rect");
                    g.xoff = jg.value("xoff", 0.0);
                    g.yoff = jg.value("yoff", 0.0);
                    g.advance = jg.value("advance", 0.0);
                    f.glyphs[c] = g;
                }
                add_font(std::move(f));
            }
        }
    } catch (const std::exception& e) {
        error = "asset manifest " + path + " is malformed: " + e.what();
        return false;
    }
    return true;
}

}  // namespace engine
