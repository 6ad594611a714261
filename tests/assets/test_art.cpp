// Checks the built art (atlas.png + manifest.json): every image the game names
// is there with the frames it needs, the collision masks have the shapes the
// game's rules rely on, and every rectangle lies inside the atlas.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/sdl2/image_files.hpp"

namespace {

using nlohmann::json;

const json& manifest() {
    static const json m = [] {
        std::ifstream f(std::string(BW_ASSET_DIR) + "/manifest.json");
        return json::parse(f, nullptr, false);
    }();
    return m;
}

const json& sprite(const std::string& name) { return manifest()["sprites"][name]; }

// Decodes a precise mask frame into rows of 0/1, world resolution.
std::vector<std::vector<int>> bits(const json& s, size_t frame) {
    const int w = s["width"], h = s["height"], digits = (w + 3) / 4;
    const std::string hex = s["frames"][frame]["bits"];
    std::vector<std::vector<int>> rows(size_t(h), std::vector<int>(size_t(w), 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = std::stoi(hex.substr(size_t(y * digits + x / 4), 1), nullptr, 16);
            rows[size_t(y)][size_t(x)] = (v >> (3 - x % 4)) & 1;
        }
    return rows;
}

int count(const std::vector<std::vector<int>>& m) {
    int n = 0;
    for (const auto& r : m)
        for (int b : r) n += b;
    return n;
}

struct Required {
    std::string name, rule;
};

std::vector<Required> required_images() {
    const std::filesystem::path list = std::filesystem::path(__FILE__).parent_path() / "required_images.txt";
    std::ifstream f(list);
    std::vector<Required> out;
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        Required r;
        ls >> r.name >> r.rule;
        out.push_back(r);
    }
    return out;
}

TEST(Art, ManifestAndAtlasMatch) {
    ASSERT_FALSE(manifest().is_discarded()) << "manifest.json missing or not JSON in " << BW_ASSET_DIR;
    const int aw = manifest()["atlas_width"], ah = manifest()["atlas_height"];
    EXPECT_LE(aw, 4096);
    EXPECT_LE(ah, 4096);
    // The PNG header carries the real size: width and height are big-endian at bytes 16-23.
    std::ifstream png(std::string(BW_ASSET_DIR) + "/" + manifest()["atlas"].get<std::string>(), std::ios::binary);
    ASSERT_TRUE(png.good());
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), 24);
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(be32(16), aw);
    EXPECT_EQ(be32(20), ah);
}

TEST(Art, EveryRequiredImageExistsWithItsFrames) {
    const std::vector<Required> req = required_images();
    ASSERT_GT(req.size(), 100u);
    for (const Required& r : req) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(manifest()["sprites"].contains(r.name));
        const size_t n = sprite(r.name)["frames"].size();
        EXPECT_GE(n, 1u);
        if (r.rule.rfind(">=", 0) == 0) {
            EXPECT_GE(n, std::stoul(r.rule.substr(2)));
        } else if (r.rule.rfind("=", 0) == 0) {
            EXPECT_EQ(n, std::stoul(r.rule.substr(1)));
        }
    }
}

TEST(Art, NumberedImagesResolve) {
    const json& num = manifest()["numbered"];
    std::vector<int> wanted = {1, 10};
    for (int n = 101; n <= 108; ++n) wanted.push_back(n);
    for (int n = 138; n <= 170; ++n) wanted.push_back(n);
    for (int n : wanted) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(num.contains(std::to_string(n)));
        EXPECT_TRUE(manifest()["sprites"].contains(num[std::to_string(n)].get<std::string>()));
    }
    // Costumes are drawn at the body's position, so their origin must sit at
    // the same place relative to their centre as the body's does.
    auto centre_offset = [](const json& s) {
        return std::pair{s["width"].get<int>() - 2 * s["origin"][0].get<int>(),
                         s["height"].get<int>() - 2 * s["origin"][1].get<int>()};
    };
    for (int n = 138; n <= 170; ++n)
        EXPECT_EQ(centre_offset(sprite(num[std::to_string(n)])), centre_offset(sprite("ssplayer"))) << n;
}

TEST(Art, BodySheetsShareOneCollisionBox) {
    // Switching between idle, walking and jumping must not move the player's mask.
    const json& idle = sprite("ssplayer");
    for (const char* name : {"ssplayerwalking", "ssplayerjump"}) {
        EXPECT_EQ(sprite(name)["bbox"], idle["bbox"]) << name;
        EXPECT_EQ(sprite(name)["origin"], idle["origin"]) << name;
        EXPECT_EQ(sprite(name)["mask"], "box") << name;
    }
}

TEST(Art, LivingBodyIsDrawnWholeInsideItsFrames) {
    // The wardrobe shows the body four times its size: anything that
    // touched a frame's edge would show there as cut off flat (the shoes'
    // outline was). Every border texel of every frame is clear.
    const std::string png = std::string(BW_ASSET_DIR) + "/" + manifest()["atlas"].get<std::string>();
    std::string error;
    const engine::AtlasImage atlas = engine::load_atlas_image(png, error);
    ASSERT_TRUE(atlas.info.has_art) << error;
    auto alpha = [&](int x, int y) { return atlas.art[(std::size_t(y) * atlas.art_width + x) * 4 + 3]; };
    for (const char* name : {"ssplayer", "ssplayerwalking", "ssplayerjump"}) {
        const json& frames = sprite(name)["frames"];
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const json& r = frames[f]["rect"];
            const int l = r[0], t = r[1], w = r[2], h = r[3];
            int touching = 0;
            for (int x = l; x < l + w; ++x) touching += (alpha(x, t) > 0) + (alpha(x, t + h - 1) > 0);
            for (int y = t; y < t + h; ++y) touching += (alpha(l, y) > 0) + (alpha(l + w - 1, y) > 0);
            EXPECT_EQ(touching, 0) << name << " frame " << f;
        }
    }
}

TEST(Art, CellMasksHaveTheirShapes) {
    const json& empty = sprite("ssemptymask");
    EXPECT_EQ(empty["mask"], "precise");
    EXPECT_FALSE(empty["draw"].get<bool>());
    EXPECT_EQ(count(bits(empty, 0)), 0);

    const json& full = sprite("ssblock001");
    ASSERT_EQ(full["mask"], "precise");
    ASSERT_EQ(full["width"], 16);
    ASSERT_EQ(full["height"], 16);
    for (size_t f = 0; f < full["frames"].size(); ++f) EXPECT_EQ(count(bits(full, f)), 256) << "frame " << f;
    EXPECT_EQ(full["origin"], json::array({8, 8}));

    // One-way platform: whole rows from the top, nothing below them.
    const auto strip = bits(sprite("ssblock003mask"), 0);
    int rows = 0;
    while (rows < 16 && count({strip[size_t(rows)]}) == 16) ++rows;
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, 6);
    for (int y = rows; y < 16; ++y) EXPECT_EQ(count({strip[size_t(y)]}), 0) << "row " << y;
}

TEST(Art, PistonCrushMaskContainsAndExceedsTheRestingMask) {
    const json& up = sprite("sspistonupmask");
    const json& down = sprite("sspistondownmask");
    ASSERT_EQ(up["width"], down["width"]);
    ASSERT_EQ(up["height"], down["height"]);
    EXPECT_EQ(up["origin"], down["origin"]);
    EXPECT_EQ(up["origin"], sprite("sspiston")["origin"]);
    const auto u = bits(up, 0), d = bits(down, 0);
    EXPECT_GT(count(d), count(u));
    for (size_t y = 0; y < u.size(); ++y)
        for (size_t x = 0; x < u[y].size(); ++x)
            if (u[y][x]) {
                EXPECT_EQ(d[y][x], 1) << x << "," << y;
            }
    EXPECT_FALSE(up["draw"].get<bool>());
    EXPECT_FALSE(down["draw"].get<bool>());
}

TEST(Art, EveryRectAndMaskIsWellFormed) {
    const int aw = manifest()["atlas_width"], ah = manifest()["atlas_height"];
    auto inside = [&](const json& r) {
        return r[0].get<int>() >= 0 && r[1].get<int>() >= 0 && r[0].get<int>() + r[2].get<int>() <= aw &&
               r[1].get<int>() + r[3].get<int>() <= ah;
    };
    for (const auto& [name, s] : manifest()["sprites"].items()) {
        SCOPED_TRACE(name);
        const int w = s["width"], h = s["height"], tpp = s["tpp"];
        EXPECT_TRUE(tpp == 1 || tpp == 2 || tpp == 4);
        const json& bb = s["bbox"];
        const bool empty_box = bb[2].get<int>() < bb[0].get<int>();
        if (!empty_box) {
            EXPECT_TRUE(bb[0] >= 0 && bb[1] >= 0 && bb[2] < w && bb[3] < h && bb[0] <= bb[2] && bb[1] <= bb[3]);
        }
        for (const auto& fr : s["frames"]) {
            const json& r = fr["rect"];
            EXPECT_TRUE(inside(r)) << r.dump();
            EXPECT_EQ(r[2].get<int>(), w * tpp);
            EXPECT_EQ(r[3].get<int>(), h * tpp);
            if (s["mask"] == "precise") {
                EXPECT_EQ(fr["bits"].get<std::string>().size(), size_t(h * ((w + 3) / 4)));
            }
        }
    }
    for (const auto& [name, f] : manifest()["fonts"].items()) {
        SCOPED_TRACE(name);
        for (int cp = 32; cp <= 126; ++cp) {
            ASSERT_TRUE(f["glyphs"].contains(std::to_string(cp))) << cp;
            EXPECT_TRUE(inside(f["glyphs"][std::to_string(cp)]["rect"]));
        }
    }
}

TEST(Art, PackedImagesKeepTheirPaddingToThemselves) {
    // Each frame and glyph owns its rectangle and the 2 texels of padding
    // around it (its extruded edge, which filtering samples): no two of
    // these overlap, and all lie inside the atlas.
    constexpr int kPad = 2;
    const int aw = manifest()["atlas_width"], ah = manifest()["atlas_height"];
    struct Box {
        int l, t, r, b;
        std::string who;
    };
    std::vector<Box> boxes;
    auto add = [&](const json& r, const std::string& who) {
        boxes.push_back({r[0].get<int>() - kPad, r[1].get<int>() - kPad, r[0].get<int>() + r[2].get<int>() + kPad,
                         r[1].get<int>() + r[3].get<int>() + kPad, who});
    };
    for (const auto& [name, s] : manifest()["sprites"].items())
        for (const auto& fr : s["frames"]) add(fr["rect"], name);
    for (const auto& [name, f] : manifest()["fonts"].items())
        for (const auto& [cp, g] : f["glyphs"].items()) add(g["rect"], name + " " + cp);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        EXPECT_TRUE(a.l >= 0 && a.t >= 0 && a.r <= aw && a.b <= ah) << a.who;
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            EXPECT_FALSE(a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b) << a.who << " overlaps " << b.who;
        }
    }
}

TEST(Art, StripsHoldExactlyThePngsTexels) {
    // The game starts from the LZ4 strips; tools and the web page read the PNG.
    const std::string png = std::string(BW_ASSET_DIR) + "/" + manifest()["atlas"].get<std::string>();
    std::string error;
    const engine::AtlasImage atlas = engine::load_atlas_image(png, error);
    ASSERT_TRUE(atlas.info.has_art) << error;
    EXPECT_EQ(error, "");
    int w = 0, h = 0, n = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> ref(stbi_load(png.c_str(), &w, &h, &n, 4), stbi_image_free);
    ASSERT_TRUE(ref);
    ASSERT_EQ(atlas.art_width, w);
    ASSERT_EQ(atlas.art_height, h);
    EXPECT_EQ(w, manifest()["atlas_width"].get<int>());
    EXPECT_EQ(h, manifest()["atlas_height"].get<int>());
    EXPECT_TRUE(std::equal(ref.get(), ref.get() + std::size_t(w) * h * 4, atlas.art.get()));
}

TEST(Art, FontsFitTheirScreens) {
    // font0 is read on the 320 x 240 GUI layer, fnt_editor in the 800 x 800 editor.
    for (const char* name : {"font0", "fnt_editor"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(manifest()["fonts"].contains(name));
        const json& f = manifest()["fonts"][name];
        EXPECT_GE(f["size"].get<double>(), 10.0);
        EXPECT_LE(f["size"].get<double>(), 14.0);
        EXPECT_GT(f["line_height"].get<double>(), f["ascent"].get<double>());
        EXPECT_GT(f["glyphs"]["77"]["advance"].get<double>(), 0.0);  // 'M'
        EXPECT_LT(f["glyphs"]["77"]["yoff"].get<double>(), 0.0);     // drawn above the baseline
    }
}

TEST(Art, TiledImagesWrapWithoutSeams) {
    // The placement grid and the world backdrops repeat edge to edge. Across
    // a tile's edge (its last column next to its first, its last row next to
    // its first) the picture must change no more than between any two
    // neighbouring columns or rows inside it; shapes cut off at an edge, or a
    // faded last texel, stand out far above that. The atlas padding around
    // each frame holds the opposite edge, as the next tile shows it.
    std::string error;
    const engine::AtlasImage atlas =
        engine::load_atlas_image(std::string(BW_ASSET_DIR) + "/" + manifest()["atlas"].get<std::string>(), error);
    ASSERT_TRUE(atlas.info.has_art) << error;
    auto texel = [&](int x, int y) {
        const std::uint8_t* p = &atlas.art[(std::size_t(y) * atlas.art_width + x) * 4];
        // Premultiplied: what a transparent texel's colour is does not matter.
        return std::array<int, 4>{p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255, p[3]};
    };
    auto diff = [](const std::array<int, 4>& a, const std::array<int, 4>& b) {
        int d = 0;
        for (int k = 0; k < 4; ++k) d += std::abs(a[k] - b[k]);
        return d;
    };
    std::vector<std::string> tiled = {"img010"};
    for (int n = 101; n <= 108; ++n) tiled.push_back("img" + std::to_string(n));
    for (const std::string& name : tiled) {
        SCOPED_TRACE(name);
        const json& r = sprite(name)["frames"][0]["rect"];
        const int x = r[0], y = r[1], w = r[2], h = r[3];
        // Column a against column b (or row against row) over the whole tile.
        auto cols = [&](int a, int b) {
            int d = 0;
            for (int j = 0; j < h; ++j) d += diff(texel(x + a, y + j), texel(x + b, y + j));
            return d;
        };
        auto rows = [&](int a, int b) {
            int d = 0;
            for (int i = 0; i < w; ++i) d += diff(texel(x + i, y + a), texel(x + i, y + b));
            return d;
        };
        int inner_cols = 0, inner_rows = 0;
        for (int k = 0; k + 1 < w; ++k) inner_cols = std::max(inner_cols, cols(k, k + 1));
        for (int k = 0; k + 1 < h; ++k) inner_rows = std::max(inner_rows, rows(k, k + 1));
        EXPECT_LE(cols(w - 1, 0), inner_cols) << "left and right edges do not meet";
        EXPECT_LE(rows(h - 1, 0), inner_rows) << "top and bottom edges do not meet";
        EXPECT_EQ(cols(-1, w - 1), 0) << "the padding left of the tile is not its right edge";
        EXPECT_EQ(cols(w, 0), 0) << "the padding right of the tile is not its left edge";
        EXPECT_EQ(rows(-1, h - 1), 0) << "the padding above the tile is not its bottom edge";
        EXPECT_EQ(rows(h, 0), 0) << "the padding below the tile is not its top edge";
    }
}

}  // namespace
