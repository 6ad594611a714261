// Contact sheet: renders every sprite of the built atlas (all frames, tinted
// with one theme colour where the game tints them) plus samples of both
// fonts into one PNG, so the whole art set can be reviewed at a glance.
//
// Usage: bw_contact_sheet <asset_dir> <out.png>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Pixels lie row by row, four floats each. The atlas is read through this type and the sheet is
// drawn in it. The drawing helpers blend colour only, so an output image keeps the alpha it was
// created with.
struct Image {
    int w = 0, h = 0;
    std::vector<float> px;  // straight RGBA 0..1
    // There is no bounds check here, so callers must clip first. Casting y before multiplying
    // keeps the index in size_t: in an image 2400 wide, (3, 2) starts at float 19212.
    float* at(int x, int y) { return &px[(size_t(y) * w + x) * 4]; }
};

// Channels run 0..1. There is no alpha, so opacity travels as a separate argument.
struct Rgb {
    float r, g, b;
};

// The theme tint the game gives blocks (saturation 200, value 230 of 255).
Rgb hsv255(float h, float s, float v) {
    // Hue 0..255 is stretched over six colour sextants. Hue 140 becomes 3.29, so case 3 applies
    // with f = 0.29; with saturation 200 and value 230 the result is about (0.19, 0.69, 0.90), a
    // blue.
    h = h / 255.0f * 6.0f;
    s /= 255.0f;
    v /= 255.0f;
    // The modulo folds hue 255, which scales to exactly 6, back to sextant 0, so both ends of the
    // range are red.
    const int i = int(h) % 6;
    const float f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

// Looks up rectangles and metrics in the manifest and copies texels from the atlas into an output
// image. Both sprite() and text() turn their units into an atlas rectangle, an output corner and a
// scale, then leave clipping, filtering and blending to draw().
class Sheet {
public:
    Sheet(const Image& atlas, const nlohmann::ordered_json& manifest) : atlas_(atlas), m_(manifest) {}

    // Draws atlas texels (x, y, w, h) at (dx, dy) scaled by s, multiplied by tint.
    void draw(Image& out, int x, int y, int w, int h, int dx, int dy, float s, Rgb tint, float opacity = 1) const {
        // At least one output pixel is drawn in each direction, so a rectangle 3 texels wide at
        // scale 0.1 still shows instead of rounding away to nothing.
        const int ow = std::max(1, int(std::lround(float(w) * s))), oh = std::max(1, int(std::lround(float(h) * s)));
        for (int j = 0; j < oh; ++j)
            for (int i = 0; i < ow; ++i) {
                const int tx = dx + i, ty = dy + j;
                // Clipping is per pixel and only against the image edges, so sprites may hang over
                // any side, but nothing confines them to a smaller region of the image.
                if (tx < 0 || ty < 0 || tx >= out.w || ty >= out.h) continue;
                // Box-filter the texels under this output pixel.
                const int sx0 = x + int(float(i) / s), sx1 = std::max(sx0 + 1, x + int(float(i + 1) / s));
                // At scale 0.5, output row 3 averages texel rows 6 and 7. At scale 4, output rows
                // 4 to 7 each map to row 1, and the max keeps that range one texel high, which
                // gives plain nearest-texel enlargement.
                const int sy0 = y + int(float(j) / s), sy1 = std::max(sy0 + 1, y + int(float(j + 1) / s));
                float acc[4] = {0, 0, 0, 0};
                int n = 0;
                // The upper bounds stop at the rectangle, so rounding can't pull in texels of
                // whatever is packed next to it.
                for (int sy = sy0; sy < std::min(sy1, y + h); ++sy)
                    for (int sx = sx0; sx < std::min(sx1, x + w); ++sx) {
                        const float* p = &atlas_.px[(size_t(sy) * atlas_.w + sx) * 4];
                        // Colour is weighted by alpha and divided by the alpha sum below. Without
                        // this the hidden colour of transparent texels would tint the sprite's
                        // edges.
                        for (int k = 0; k < 3; ++k) acc[k] += p[k] * p[3];
                        acc[3] += p[3];
                        ++n;
                    }
                // An empty rectangle still gets one output pixel from the max above, and that
                // leaves n at zero. A clear patch leaves the alpha sum at zero, so both divisions
                // below depend on this test.
                if (n == 0 || acc[3] <= 0) continue;
                // Clear texels count in n, which softens edges: two opaque and two clear texels
                // give half coverage in the full colour of the opaque pair.
                const float a = acc[3] / float(n) * opacity;
                float* d = out.at(tx, ty);
                const float c[3] = {acc[0] / acc[3] * tint.r, acc[1] / acc[3] * tint.g, acc[2] / acc[3] * tint.b};
                for (int k = 0; k < 3; ++k) d[k] = c[k] * a + d[k] * (1 - a);
            }
    }

    // Frame `frame` of sprite `name` with its origin at output (x, y); `px` is
    // output pixels per world pixel of the sprite (its scale included).
    void sprite(Image& out, const std::string& name, int frame, float x, float y, float px, Rgb tint, float opacity = 1) const {
        // The manifest is const here, so operator[] can't add a missing entry; the name has to
        // exist.
        const auto& s = m_["sprites"][name];
        // The frame number wraps, so callers can ask for frame 3 of a sprite with a single frame.
        // The frame list must not be empty, as its size is the divisor.
        const auto& r = s["frames"][size_t(frame) % s["frames"].size()]["rect"];
        const float tpp = s["tpp"].get<float>();
        // The origin is in sprite pixels and the rectangle in texels, hence two factors. With px 4
        // and tpp 4, an origin of 8 moves the corner by 32 output pixels while texels are copied
        // one to one.
        draw(out, r[0], r[1], r[2], r[3], int(std::lround(x - s["origin"][0].get<float>() * px)),
             int(std::lround(y - s["origin"][1].get<float>() * px)), px / tpp, tint, opacity);
    }

    // Text in a font of the atlas; returns the advance in output pixels.
    int text(Image& out, const std::string& font, const std::string& s, int x, int baseline, float px_per_unit, Rgb col) const {
        // Glyph offsets and advances are in drawing pixels and grow by px_per_unit, while glyph
        // rectangles are in texels and grow by px_per_unit / tpp.
        const auto& f = m_["fonts"][font];
        const float tpp = f["tpp"].get<float>();
        // The pen stays fractional and only each glyph's position is rounded, so rounding errors
        // don't add up along a long line.
        float pen = float(x);
        // Each byte is looked up by its decimal code, so 'A' is key "65". The unsigned type keeps
        // bytes above 127 from becoming negative keys.
        for (unsigned char ch : s) {
            const auto it = f["glyphs"].find(std::to_string(int(ch)));
            // A character with no glyph is dropped without moving the pen, so it leaves no gap.
            if (it == f["glyphs"].end()) continue;
            const auto& r = (*it)["rect"];
            draw(out, r[0], r[1], r[2], r[3], int(std::lround(pen + (*it)["xoff"].get<float>() * px_per_unit)),
                 int(std::lround(float(baseline) + (*it)["yoff"].get<float>() * px_per_unit)), px_per_unit / tpp, col);
            pen += (*it)["advance"].get<float>() * px_per_unit;
        }
        return int(pen) - x;
    }

private:
    // Both members are references, so the atlas and the manifest must outlive the Sheet. In main
    // they are locals declared before it.
    const Image& atlas_;
    const nlohmann::ordered_json& m_;
};

// Copies `src` into `dst` at (x, y), opaque.
void paste(Image& dst, const Image& src, int x, int y) {
    // Only the right and bottom edges are clipped, so x and y must not be negative. All four
    // channels are overwritten, with no blending.
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (x + i < dst.w && y + j < dst.h) std::copy_n(&src.px[(size_t(j) * src.w + i) * 4], 4, dst.at(x + i, y + j));
}

// Every float starts at 1, giving opaque white, and later drawing leaves that alpha alone.
Image blank(int w, int h) { return Image{w, h, std::vector<float>(size_t(w) * h * 4, 1.0f)}; }

// The loop bounds are cut to the image, so a rectangle partly or wholly outside is fine. Alpha a
// blends the colour over what is there, and the image's own alpha is untouched.
void fill_rect(Image& img, int x, int y, int w, int h, Rgb c, float a = 1) {
    for (int j = std::max(0, y); j < std::min(img.h, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(img.w, x + w); ++i) {
            float* d = img.at(i, j);
            d[0] = c.r * a + d[0] * (1 - a);
            d[1] = c.g * a + d[1] * (1 - a);
            d[2] = c.b * a + d[2] * (1 - a);
        }
}


// A mock level in place mode, layered the way the game draws it: base wash,
// theme wash, the two scrolling world backdrops, the placement grid, tinted
// blocks, the start block with a costume, and the HUD on the GUI layer.
void draw_scene(Image& out, const Sheet& sh, int ox, int oy, float hue) {
    // The 20 by 12 cells of 16 world pixels make 1280 x 768 output pixels. Main creates the image
    // at that size with its own constants, so the two must change together.
    constexpr float kPx = 4.0f;  // output pixels per world pixel, as in a 640 x 480 window
    const char* rows[] = {
        "BBBBBBBBBBBBBBBBBBBB",
        "B..................B",
        "B.........T........B",
        "B...P..........s...B",
        "B..........oooo.D..B",
        "B.S.........#...#..B",
        "B.##..>.....w.####.B",
        "B.##.....b..w....t.B",
        "B.#####cccc#^^^###xB",
        "B.######LLLL####AA#B",
        "B##################B",
        "BBBBBBBBBBBBBBBBBBBB"};
    // These counts must match the strings above, since the loop below indexes rows by them.
    const int cols = 20, nrows = 12;
    const float w = float(cols * 16), h = float(nrows * 16);
    const Rgb col = hsv255(hue, 200, 128), wash = hsv255(hue, 70, 200), white{1, 1, 1};
    // This scale spreads 80 sprite pixels over the scene's width: 320 * 4 / 80 = 16 output pixels
    // for each.
    sh.sprite(out, "img001", 0, float(ox), float(oy), w * kPx / 80.0f, white);
    fill_rect(out, ox, oy, int(w * kPx), int(h * kPx), wash, 0.25f);
    // Tiles step by 96 world pixels and are drawn at half scale, so a step equals 192 sprite
    // pixels. Columns start at 0, 96, 192 and 288, and whatever passes the right edge at 320 is
    // cut by the image.
    for (const char* bg : {"img101", "img102"})
        for (float ty = 0; ty < h; ty += 96)
            for (float tx = 0; tx < w; tx += 96) sh.sprite(out, bg, 0, float(ox) + tx * kPx, float(oy) + ty * kPx, kPx * 0.5f, col, 0.6f);
    for (float ty = 0; ty < h; ty += 64)
        for (float tx = 0; tx < w; tx += 64) sh.sprite(out, "img010", 0, float(ox) + tx * kPx, float(oy) + ty * kPx, kPx, col, 0.3f);
    // Offsets wrap past the top of the hue range: hue 140 with offset 180 becomes 64.
    auto tint_for = [&](int offset) { return hsv255(std::fmod(hue + float(offset), 256.0f), 200, 230); };
    struct Kind { char c; const char* name; int offset; };
    // Each letter appears once, so a cell matches at most one entry, and '.' matches none and
    // stays empty. A negative offset means the sprite is drawn in its own colours.
    const Kind kinds[] = {{'#', "ssblock001", 0},  {'c', "ssblock002", 35},  {'o', "ssblock003", 20}, {'>', "ssblock004", 40},
                          {'L', "ssblock008", -1}, {'A', "ssblock009", -1},  {'b', "ssblock011", 80}, {'^', "ssblock012", 90},
                          {'T', "ssblock018", 110}, {'P', "sspiston", 120},  {'w', "ssblock022", 140}, {'t', "ssblock025", 170},
                          {'x', "ssblock027", 180}, {'B', "ssblock021", 0},  {'s', "ssblock001", 70}, {'D', "ssblock016", 100},
                          {'S', "ssblock017", -1}};
    // Cells are painted from top to bottom and left to right, so a part reaching up into an
    // earlier row lands over blocks that are already drawn.
    for (int j = 0; j < nrows; ++j)
        for (int i = 0; i < cols; ++i)
            for (const Kind& k : kinds) {
                if (rows[j][i] != k.c) continue;
                // Sprites are placed by their origin at the cell centre: column 2 gives (2 * 16 +
                // 8) * 4 = 160 output pixels.
                const float cx = float(ox) + (float(i) * 16 + 8) * kPx, cy = float(oy) + (float(j) * 16 + 8) * kPx;
                // The backing has to come before the door and the sparkle after it, as later draws
                // cover earlier ones.
                if (k.c == 'D') sh.sprite(out, "ssdoorbacking", 0, cx, cy, kPx, hsv255(std::fmod(hue + 60, 256.0f), 200, 128));
                // The frame varies by position but is the same on every run. Horizontal neighbours
                // differ by 7, which is 3 modulo 4, so they don't ask for the same number.
                sh.sprite(out, k.name, (i * 7 + j * 3) % 4, cx, cy, kPx, k.offset < 0 ? white : tint_for(k.offset));
                if (k.c == 'D') sh.sprite(out, "ssdoorsparkle", 2, cx, cy, kPx, white);
                // The beam goes first, so the turret covers the place where it starts.
                if (k.c == 'T') {
                    sh.sprite(out, "ssbeam", 0, cx, cy, kPx, {1, 0.1f, 0.1f});
                    sh.sprite(out, "sslaserturret", 0, cx, cy, kPx, hsv255(std::fmod(hue + 150, 256.0f), 150, 255));
                }
                // The blade sits 32 world pixels, two cells, above the block and the arm one pixel
                // below its centre. Drawing the blade last puts it over the arm.
                if (k.c == 's') {
                    sh.sprite(out, "ssbladearm", 0, cx, cy - 32 * kPx + 33 * kPx, kPx, white);
                    sh.sprite(out, "ssblade", 0, cx, cy - 32 * kPx, kPx, white);
                }
                // Costume parts are stacked in list order over the body drawn above.
                if (k.c == 'S')
                    for (const char* c : {"img162", "img156", "img142"}) sh.sprite(out, c, 0, cx, cy, kPx, white);
                if (k.c == 'L') sh.sprite(out, "sslavabubble", 2, cx, cy - 16 * kPx, kPx, white);
            }
    // A player in mid-jump over the gap, wearing a cap and a scarf.
    const float px = float(ox) + 104 * kPx, py = float(oy) + 70 * kPx;
    // Drawn after the whole grid, so no block can cover the player.
    sh.sprite(out, "ssplayerjump", 2, px, py, kPx, white);
    // The costume sits one world pixel higher than the body in this frame.
    for (const char* c : {"img168", "img153", "img138"}) sh.sprite(out, c, 0, px, py - kPx, kPx, white);
    sh.sprite(out, "ssdart", 0, float(ox) + 136 * kPx, float(oy) + 104 * kPx, kPx, tint_for(200));

    // GUI layer: twice the camera, so one GUI pixel is half a world pixel.
    const float g = kPx * 0.5f;
    const float gw = w * 2;
    sh.sprite(out, "sspanel", 0, float(ox), float(oy), g, white, 0.7f);
    const char* palette[] = {"ssblock001", "ssblock011", "ssblock003"};
    // Slots are 40 GUI pixels apart, which is 80 output pixels. Blocks are drawn at g * 2, the
    // world scale, so a 16-pixel block takes 32 GUI pixels centred in its slot.
    for (int i = 0; i < 3; ++i) {
        // Only the first slot is shown as selected, and its glow goes down before the block.
        if (i == 0) sh.sprite(out, "ssselectionglow", 0, float(ox), float(oy) + float(40 * i) * g, g, white);
        sh.sprite(out, palette[i], 0, float(ox) + 20 * g, float(oy) + float(40 * i + 20) * g, g * 2, white);
        const std::string n = std::to_string(3 - i);
        // A translucent black plate keeps the white count readable on any block colour.
        fill_rect(out, ox + int(26 * g), oy + int(float(40 * i + 24) * g), int(9 * g), int(13 * g), {0, 0, 0}, 0.4f);
        sh.text(out, "font0", n, ox + int(27 * g), oy + int(float(40 * i + 35) * g), g, white);
    }
    // Right-hand buttons are measured from the right edge: gw is 640, so this one starts at GUI
    // pixel 600, or output pixel 1200.
    sh.sprite(out, "ssback", 0, float(ox) + (gw - 40) * g, float(oy), g, white);
    sh.sprite(out, "ssrespawn", 0, float(ox) + (gw - 80) * g, float(oy), g, white);
    sh.sprite(out, "ssplay", 0, float(ox) + (gw - 160) * g, float(oy), g, white);
    sh.sprite(out, "ssbackingrectangle", 0, float(ox) + gw / 2 * g, float(oy) + 16 * g, g, white);
    sh.sprite(out, "ssparsquare", 0, float(ox) + (gw / 2 - 24) * g, float(oy) + 16 * g, g, white);
    sh.text(out, "font0", "3/4", ox + int((gw / 2 - 10) * g), oy + int(21 * g), g, white);
}

// The main menu on the GUI layer (320 x 240 at 2 output pixels per GUI pixel)
// over the alternative background, then a row of level buttons in each state.
void draw_menu(Image& out, const Sheet& sh, int ox, int oy, float hue) {
    // 320 x 240 GUI pixels at this scale fill exactly the 640 x 480 image that main passes in.
    constexpr float g = 2.0f;
    const Rgb col = hsv255(hue, 200, 128), white{1, 1, 1};
    sh.sprite(out, "img001", 0, float(ox), float(oy), 320 * g / 80.0f, white);
    fill_rect(out, ox, oy, int(320 * g), int(240 * g), hsv255(std::fmod(hue + 96, 256.0f), 100, 200), 0.5f);
    // Circles in world units: the camera is half the GUI, so a world pixel is 2 GUI pixels.
    sh.sprite(out, "ssb_circle3", 0, float(ox) + 30 * 2 * g, float(oy) + 10 * 2 * g, 2 * g * 0.5f, white);
    sh.sprite(out, "ssb_circle2", 0, float(ox) + 20 * 2 * g, float(oy) + 80 * 2 * g, 2 * g * 0.5f, white);
    sh.sprite(out, "ssb_circle1", 0, float(ox) + 130 * 2 * g, float(oy) + 100 * 2 * g, 2 * g * 0.5f, white);
    // Turns GUI coordinates into output coordinates including the panel's offset.
    auto at = [&](float x, float y) { return std::pair{float(ox) + x * g, float(oy) + y * g}; };
    auto [tx, ty] = at(160, 50);
    sh.sprite(out, "ssmaintitle_vec", 0, tx, ty, g, white);
    auto [px, py] = at(110, 150);
    sh.sprite(out, "ssmmainbutton", 0, px, py, g, col);
    auto [wx, wy] = at(196, 128);
    sh.sprite(out, "ssmratemask", 0, wx, wy, g, col);
    auto [cx, cy] = at(196, 174);
    sh.sprite(out, "ssmcreditmask", 0, cx, cy, g, col);
    auto [opx, opy] = at(236, 131);
    sh.sprite(out, "ssguioptions", 0, opx, opy, g, col);
    sh.text(out, "font0", "Blockwright team", ox + int(220 * g), oy + int(232 * g), g, {0.3f, 0.3f, 0.35f});

}

// Level buttons in each state: gold, silver, bronze, unlocked, locked.
void draw_level_row(Image& out, const Sheet& sh, int ox, int oy, float hue) {
    // This row is drawn straight on to the sheet, so its own numbers must keep it in its strip:
    // button centres run from 70 to 550 in a strip 640 wide.
    constexpr float g = 2.0f;
    const Rgb col = hsv255(hue, 200, 128), white{1, 1, 1};
    fill_rect(out, ox, oy, int(320 * g), 130, {0.97f, 0.97f, 0.98f});
    for (int i = 0; i < 5; ++i) {
        const float x = float(ox) + 70 + float(i) * 120, y = float(oy) + 65;
        // The first three buttons take the theme colour, the fourth stays white and the fifth is
        // greyed by multiplying with 0.5.
        const Rgb tint = i < 3 ? col : i == 3 ? white : Rgb{0.5f, 0.5f, 0.5f};
        sh.sprite(out, "sslevelbutton", 0, x, y, g, tint);
        if (i < 3) sh.sprite(out, "ssparsquare", i, x + 18 * g, y - 18 * g, g, white);
        // White digits would vanish on the untinted fourth button, so that one gets dark ink.
        sh.text(out, "font0", std::to_string(i + 1), int(x - 17 * g), int(y + 17 * g), g, i == 3 ? Rgb{0.2f, 0.2f, 0.3f} : white);
    }
}
}  // namespace

// Exits with 2 for wrong arguments, 1 when a file can't be read or written, and 0 once the sheet
// is saved.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bw_contact_sheet <asset_dir> <out.png>\n";
        return 2;
    }
    const std::string dir = argv[1];
    std::ifstream mf(dir + "/manifest.json");
    // Ordered, so the sheet follows the generator's grouping.
    const nlohmann::ordered_json m = nlohmann::ordered_json::parse(mf, nullptr, false);
    // Parsing runs with exceptions off, so a missing file and malformed JSON both end up here as a
    // discarded value.
    if (m.is_discarded()) {
        std::cerr << "bw_contact_sheet: cannot read " << dir << "/manifest.json\n";
        return 1;
    }
    int aw = 0, ah = 0, comp = 0;
    // Asking for four channels makes the buffer aw * ah * 4 bytes whatever the file holds, which
    // the conversion loop relies on.
    unsigned char* raw = stbi_load((dir + "/" + m["atlas"].get<std::string>()).c_str(), &aw, &ah, &comp, 4);
    if (!raw) {
        std::cerr << "bw_contact_sheet: cannot read the atlas\n";
        return 1;
    }
    Image atlas{aw, ah, std::vector<float>(size_t(aw) * ah * 4)};
    for (size_t i = 0; i < atlas.px.size(); ++i) atlas.px[i] = float(raw[i]) / 255.0f;
    stbi_image_free(raw);
    Sheet sheet(atlas, m);

    const Rgb theme = hsv255(140, 200, 230), white{1, 1, 1}, ink{0.17f, 0.18f, 0.26f};
    const int sheet_w = 2400, pad = 14, label_h = 22, max_frame = 200;

    // First pass lays the sprites out in rows, the second draws them.
    struct Item {
        std::string name;
        // Position and size of the item's content. The white card drawn later reaches 4 pixels
        // further on each side.
        int x, y, w, h;
        // Output pixels per atlas texel, at most 1: large frames are shrunk and small ones are not
        // enlarged.
        float scale;
    };
    std::vector<Item> items;
    const int scene_h = 12 * 16 * 4;
    // The first row starts below the title and the scene: 14 + 60 + 768 + 14 = 856.
    int cx = pad, cy = pad + 60 + scene_h + pad, row_h = 0;
    // Layout measures the first frame only, so the reserved width holds as long as a sprite's
    // other frames are no wider.
    for (const auto& [name, s] : m["sprites"].items()) {
        const auto& r0 = s["frames"][0]["rect"];
        const int tw = r0[2], th = r0[3];
        // The longer side is limited to 200 pixels: a 400 x 300 frame gets 0.5 and becomes 200 x
        // 150.
        const float scale = std::min(1.0f, float(max_frame) / float(std::max(tw, th)));
        const int fw = int(float(tw) * scale), fh = int(float(th) * scale);
        const int n = int(s["frames"].size());
        // The wider of the frame strip and an estimate of 8 pixels per label character wins. Four
        // frames of 64 need 272, while a ten-letter name needs only 88.
        const int w = std::max(n * (fw + 4), 8 * int(name.size()) + 8);
        const int h = fh + label_h + 6;
        // An item that doesn't fit starts a new row below the tallest item so far. One wider than
        // the whole sheet still gets a row, and the drawing calls cut off its end.
        if (cx + w > sheet_w - pad) {
            cx = pad;
            cy += row_h + pad;
            row_h = 0;
        }
        items.push_back({name, cx, cy, w, h, scale});
        cx += w + pad;
        row_h = std::max(row_h, h);
    }
    // Holds two fonts at scales 1, 2 and 4, each taking 7 line heights plus 12 pixels. A line
    // height of 14 needs 220, so taller fonts need a larger block.
    const int font_block = 230;
    // The height is known only after layout, which is why placing and drawing are separate passes.
    Image out{sheet_w, cy + row_h + pad + font_block, {}};
    out.px.assign(size_t(out.w) * out.h * 4, 1.0f);
    fill_rect(out, 0, 0, out.w, out.h, {0.93f, 0.94f, 0.95f});

    sheet.text(out, "font0", "Blockwright art contact sheet - tinted sprites use theme hue 140", pad, 40, 2.0f, ink);
    // The scene gets an image of its own because drawing clips only at image edges; backdrop tiles
    // that overhang would otherwise spill on to the sheet.
    Image scene = blank(20 * 16 * 4, scene_h);
    draw_scene(scene, sheet, 0, 0, 140);
    paste(out, scene, pad, pad + 60);
    Image menu = blank(640, 480);
    draw_menu(menu, sheet, 0, 0, 140);
    paste(out, menu, pad + 1280 + 30, pad + 60);
    draw_level_row(out, sheet, pad + 1280 + 30, pad + 60 + 480 + 20, 140);
    // Costumes are shown worn by the bare body, the way the game layers them.
    std::vector<std::string> costumes;
    // Numbers with no manifest entry are skipped; the others are turned into sprite names for the
    // lookup below.
    for (int n = 138; n <= 170; ++n)
        if (m["numbered"].contains(std::to_string(n))) costumes.push_back(m["numbered"][std::to_string(n)]);
    for (const Item& it : items) {
        const auto& s = m["sprites"][it.name];
        const bool costume = std::find(costumes.begin(), costumes.end(), it.name) != costumes.end();
        const bool drawn = s["draw"].get<bool>();
        // A sprite with no "tint" entry counts as theme-tinted.
        const bool tinted = s.value("tint", std::string("theme")) == "theme";
        // Cards grow by 4 pixels on each side, so the 14-pixel padding leaves 6 between
        // neighbours.
        fill_rect(out, it.x - 4, it.y - 4, it.w + 8, it.h + 8, white);
        sheet.text(out, "font0", it.name, it.x, it.y + 14, 1.3f, ink);
        int fx = it.x;
        for (const auto& fr : s["frames"]) {
            const auto& r = fr["rect"];
            const int fy = it.y + label_h;
            const int fw = int(float(r[2].get<int>()) * it.scale), fh = int(float(r[3].get<int>()) * it.scale);
            // Checker behind each frame shows transparency.
            for (int j = 0; j < fh; j += 8)
                for (int i = 0; i < fw; i += 8)
                    fill_rect(out, fx + i, fy + j, std::min(8, fw - i), std::min(8, fh - j),
                              ((i + j) / 8) % 2 ? Rgb{0.86f, 0.87f, 0.89f} : Rgb{0.8f, 0.81f, 0.84f});
            // The body goes under the costume with both origins on the same spot. Since the
            // frame's corner is at (fx, fy), its origin lies origin * px further in, and px is
            // chosen so that px / tpp equals the item's scale.
            if (costume) {
                const float px = it.scale * s["tpp"].get<float>();
                sheet.sprite(out, "ssplayer", 0, float(fx) + s["origin"][0].get<float>() * px,
                             float(fy) + s["origin"][1].get<float>() * px, px, white);
            }
            if (drawn) {
                // Goes straight to draw() because the frame's corner is placed here, not its
                // origin.
                sheet.draw(out, r[0], r[1], r[2], r[3], fx, fy, it.scale, tinted ? theme : white);
            } else if (fr.contains("bits")) {
                // Masks are shown as their bits.
                const std::string bits = fr["bits"];
                // Each mask row fills whole hex digits: a width of 10 takes 3 digits, and the last
                // two bits are padding.
                const int w = s["width"], h = s["height"], digits = (w + 3) / 4;
                const float cell = float(fw) / float(w);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const int v = std::stoi(std::string(1, bits[size_t(y * digits + x / 4)]), nullptr, 16);
                        // The leftmost of four pixels is the digit's highest bit, so 'a' (1010)
                        // marks the first and third. Cells are drawn one pixel larger to close
                        // gaps left by rounding down.
                        if (v & (8 >> (x % 4)))
                            fill_rect(out, fx + int(float(x) * cell), fy + int(float(y) * cell), int(cell) + 1, int(cell) + 1,
                                      {0.9f, 0.25f, 0.3f}, 0.8f);
                    }
            }
            // The same 4-pixel gap is counted in the layout width, so change both together.
            fx += fw + 4;
        }
    }

    int fy = out.h - font_block;
    const std::string sample = "The quick brown fox jumps over the lazy dog 0123456789 !?/#%()";
    for (const char* f : {"font0", "fnt_editor"}) {
        const float asc = m["fonts"][f]["ascent"].get<float>(), line = m["fonts"][f]["line_height"].get<float>();
        for (float scale : {1.0f, 2.0f, 4.0f}) {
            // Text is placed by its baseline, so the ascent is added before drawing and the rest
            // of the line after. With ascent 10, line height 13 and scale 2, that is 20 before and
            // 6 + 4 after.
            fy += int(asc * scale);
            sheet.text(out, f, std::string(f) + " x" + std::to_string(int(scale)) + ": " + sample, pad, fy, scale, ink);
            fy += int((line - asc) * scale) + 4;
        }
    }

    std::vector<unsigned char> bytes(out.px.size());
    // Rounds to the nearest byte, so 0.5 becomes 128. Alpha is 1 throughout and is written as 255.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (unsigned char)std::lround(std::clamp(out.px[i], 0.0f, 1.0f) * 255.0f);
    if (!stbi_write_png(argv[2], out.w, out.h, 4, bytes.data(), out.w * 4)) {
        std::cerr << "bw_contact_sheet: cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << "wrote " << argv[2] << " (" << out.w << "x" << out.h << ")\n";
    return 0;
}
