// The atlas as LZ4 strips: its strips join into exactly the image they were
// cut from, and a strips file that is broken leaves the PNG to draw from.
#include <gtest/gtest.h>
#include <lz4.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/sdl2/image_files.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/storage/file_io.hpp"

namespace engine {
namespace {

constexpr int kW = 5, kH = 7, kRows = 3;  // three strips, the last one row high

// Opaque texels, each different, so a strip out of place shows.
std::vector<std::uint8_t> texels() {
    std::vector<std::uint8_t> px(kW * kH * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = (i % 4 == 3) ? 255 : std::uint8_t(i * 7 + 1);
    return px;
}

void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff);
}

std::string strips_file(const std::vector<std::uint8_t>& px) {
    std::vector<std::string> blocks;
    for (int y = 0; y < kH; y += kRows) {
        const int n = std::min(kRows, kH - y) * kW * 4;
        std::string b(std::size_t(LZ4_compressBound(n)), '\0');
        b.resize(std::size_t(LZ4_compress_default(reinterpret_cast<const char*>(&px[std::size_t(y) * kW * 4]), b.data(),
                                                  n, int(b.size()))));
        blocks.push_back(b);
    }
    std::string f = "BWA1";
    for (std::uint32_t v : {std::uint32_t(kW), std::uint32_t(kH), std::uint32_t(kRows), std::uint32_t(blocks.size())})
        put_u32(f, v);
    for (const auto& b : blocks) put_u32(f, std::uint32_t(b.size()));
    for (const auto& b : blocks) f += b;
    return f;
}

TEST(AtlasStrips, JoinIntoTheImageTheyWereCutFrom) {
    render_test::TempDir dir;
    const std::vector<std::uint8_t> px = texels();
    ASSERT_TRUE(write_file_atomic(dir.file("atlas.lz4"), strips_file(px)));
    std::string error;
    const AtlasImage whole = load_atlas_image(dir.file("atlas.png"), error);  // no PNG there: the strips alone
    EXPECT_EQ(error, "");
    ASSERT_TRUE(whole.info.has_art && whole.art);
    EXPECT_EQ(std::vector<std::uint8_t>(whole.art.get(), whole.art.get() + px.size()), px);
    EXPECT_EQ(whole.info.white_y, kH);

    const AtlasImage strips = load_atlas_image(dir.file("atlas.png"), error, AtlasLoad::strips);
    ASSERT_EQ(strips.strips.count(), 3);
    EXPECT_FALSE(strips.art);
    std::vector<std::uint8_t> joined(px.size(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strips.strips.rows(i), i < 2 ? kRows : 1);
        ASSERT_TRUE(strips.strips.unpack(i, &joined[std::size_t(strips.strips.first_row(i)) * kW * 4]));
    }
    EXPECT_EQ(joined, px);
}

TEST(AtlasStrips, ABrokenFileLeavesThePngToDrawFrom) {
    const std::vector<std::uint8_t> px = texels();
    const std::string good = strips_file(px);
    std::string bad_block = good;
    bad_block[32] = bad_block[33] = char(0xff);  // the first block claims more literals than it holds
    std::string trailing = good + "x";
    std::string bad_layout = good;
    bad_layout[12] = 2;  // two rows a strip no longer matches three strips
    const struct {
        const char* what;
        std::string file;
    } cases[] = {{"not strips", "PNG?"}, {"truncated", good.substr(0, good.size() - 3)},
                 {"trailing bytes", trailing}, {"bad layout", bad_layout}, {"a block that does not decode", bad_block}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        render_test::TempDir dir;
        ASSERT_TRUE(write_png_atomic(dir.file("atlas.png"), kW, kH, px));
        ASSERT_TRUE(write_file_atomic(dir.file("atlas.lz4"), c.file));
        std::string error;
        const AtlasImage img = load_atlas_image(dir.file("atlas.png"), error);
        EXPECT_NE(error.find("atlas.lz4"), std::string::npos) << error;
        ASSERT_TRUE(img.info.has_art && img.art);
        EXPECT_EQ(std::vector<std::uint8_t>(img.art.get(), img.art.get() + px.size()), px);
    }
}

}  // namespace
}  // namespace engine
