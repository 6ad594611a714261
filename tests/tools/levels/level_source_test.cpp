// The readable level sources: every shipped level converts to its source
// and back byte for byte, the committed source is that conversion, and a
// damaged source or level file is refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/levels/level_source.hpp"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary, so that line ends reach the byte comparisons unchanged. A file
// that cannot be opened gives an empty string, which makes a missing committed source fail as a
// mismatch.
std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

const fs::path kLevels = fs::path(BW_SOURCE_DIR) / "assets" / "levels";

}  // namespace

// Each level goes through three conversions: bytes to level and back, level to source text, and
// that text back to a level whose bytes must match again. The second trip shows that the text
// itself loses nothing.
TEST(LevelSource, EveryShippedLevelRoundTripsThroughItsCommittedSource) {
    int levels = 0;
    for (const auto& e : fs::directory_iterator(kLevels)) {
        const std::string ext = e.path().extension().string();
        // The iterator does not descend, but it also returns the "source" folder itself, which has
        // no level extension and is skipped here.
        if (ext != ".alv" && ext != ".blv" && ext != ".clv" && ext != ".dlv") continue;
        ++levels;
        const std::string name = e.path().filename().string();
        const std::string bytes = slurp(e.path());
        std::string error;
        const auto level = levelsrc::from_level_file(bytes, error);
        ASSERT_TRUE(level) << name << ": " << error;
        EXPECT_EQ(levelsrc::to_level_file(*level), bytes) << name;
        const std::string source = levelsrc::to_source(*level);
        EXPECT_EQ(slurp(kLevels / "source" / (e.path().stem().string() + ".txt")), source)
            << name << ": its source is out of date (levelconv to-source)";
        const auto back = levelsrc::from_source(source, error);
        ASSERT_TRUE(back) << name << ": " << error;
        EXPECT_EQ(levelsrc::to_level_file(*back), bytes) << name;
    }
    // Without this count an empty or half-copied folder would pass, since the loop would have
    // little to check. Adding or removing a shipped level means changing it.
    EXPECT_EQ(levels, 60);
}

TEST(LevelSource, EveryBlockCodeHasItsOwnCharacter) {
    // If two codes shared a character, char_code could give back just one of them and the other
    // would fail here.
    for (int code = 0; code <= 28; ++code) EXPECT_EQ(levelsrc::char_code(levelsrc::code_char(code)), code) << code;
    EXPECT_EQ(levelsrc::char_code('?'), -1);
}

// The row at column 48 has three blocks, for columns 48, 49 and 50, and the last lies outside the
// 0 to 49 grid. The source without a par has no single bad line, so its expected reason carries no
// line number.
TEST(LevelSource, DamagedSourcesAreRefusedWithTheLine) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"name t.alv\nat 0 0\nB?B\npalette\npar 1\n", "line 3: no block is drawn as '?'"},
        {"name t.alv\nat 48 0\nBBB\npalette\npar 1\n", "line 3: the row runs past the 50 x 50 grid"},
        {"name t.alv\nat 0 0\nBSD\npalette 001:3\npar 1\n", "line 4: palette entries are CODE:COUNT"},
        {"name t.alv\nat 0 0\nBSD\npalette 001:003\n", "needs a name, an 'at' line"},
        {"name t.alv\nat 0 0\nBSD\npalette\npar x\n", "line 5: the par is a whole number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(levelsrc::from_source(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LevelSource, ASourceWithCommentsAndWindowsLineEndsReadsAsTheGrid) {
    std::string error;
    const auto lv = levelsrc::from_source(
        "; a tiny room\r\nname t.alv\r\nat 3 4\r\nBBB\r\nS.D\r\n; the floor\r\n#=#\r\npalette 011:002 001:010\r\npar 4\r\n",
        error);
    ASSERT_TRUE(lv) << error;
    // The grid is indexed by column, then row. With "at 3 4", the S opening the second row is at
    // [3][5]. The comment between the rows takes up no row, so the '=' of the third is at [4][6].
    EXPECT_EQ(lv->grid[3][4], 21);
    EXPECT_EQ(lv->grid[3][5], 17);
    EXPECT_EQ(lv->grid[5][5], 16);
    EXPECT_EQ(lv->grid[4][6], 2);
    EXPECT_EQ(lv->grid[4][5], 0);
    ASSERT_EQ(lv->palette.size(), 2u);
    EXPECT_EQ(lv->palette[0].first, "011");  // the file's order stays
    EXPECT_EQ(levelsrc::palette_total(*lv), 12);
    EXPECT_EQ(lv->par, "4");
}
