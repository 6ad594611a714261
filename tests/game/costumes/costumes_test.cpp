#include <gtest/gtest.h>

#include <fstream>

#include "game/costumes/costumes.hpp"
#include "game/levels/level_set.hpp"
#include "game/levels/progress.hpp"
#include "../levels/level_fixture.hpp"

namespace {

struct Costumes : levels_test::LevelScene {
    Costumes() {
        game::init_costumes(world);
        game::load_world_level_set(world);
    }
    void complete(const std::string& id, bool gold) {
        game::globals().par = 1;
        game::globals().blocks_used = gold ? 0 : 9;
        game::level_complete(world, id);
    }
    void gold_group(char w, int from) {
        for (int n = from; n < from + 5; ++n) {
            char id[16];
            std::snprintf(id, sizeof id, "%c%02d.%clv", w, n, w);
            complete(id, true);
        }
    }
};

TEST(Costumes, TablesAndOffsets) {
    Costumes f;
    const game::Globals& g = game::globals();
    EXPECT_EQ(g.c_top.size(), 16u);
    EXPECT_EQ(g.c_top[0], 170);
    EXPECT_EQ(g.c_top[1], 138);
    EXPECT_EQ(g.c_top[15], 152);
    EXPECT_EQ(g.c_mid[8], 160);
    EXPECT_EQ(g.c_bot[1], 161);
    EXPECT_EQ(g.c_bot[9], 169);
    EXPECT_EQ(g.a1_walk.size(), 10u);
    EXPECT_EQ(g.a3_jump, (std::vector<double>{0, 1, -1, -1, 0, 1}));
    EXPECT_EQ(g.a3_idley, (std::vector<double>{0, 0, 1, 0}));
}

TEST(Costumes, FreshStartHoldsOnlyTheBlanks) {
    Costumes f;
    game::unlock_costumes(f.world);
    const game::Globals& g = game::globals();
    EXPECT_EQ(g.a_top, std::vector<int>{170});
    EXPECT_EQ(g.a_mid, std::vector<int>{170});
    EXPECT_EQ(g.a_bot, std::vector<int>{170});
    EXPECT_EQ(g.newcostumes, (std::vector<int>{170, 170, 170}));
    game::unlock_costumes(f.world);
    EXPECT_TRUE(g.newcostumes.empty());
}

TEST(Costumes, UnlockRules) {
    Costumes f;
    game::unlock_costumes(f.world);
    const game::Globals& g = game::globals();
    // Completing a03 gives top 1; a09 later adds nothing new.
    f.complete("a03.alv", false);
    EXPECT_EQ(g.newcostumes, std::vector<int>{138});
    f.complete("a09.alv", false);
    EXPECT_TRUE(g.newcostumes.empty());
    // Gold on a01..a05 (a03 now gold too) gives top 5, listed where a new
    // start lists it: before top 1, whose rule comes later.
    f.gold_group('a', 1);
    EXPECT_EQ(g.newcostumes, std::vector<int>{142});
    EXPECT_EQ(g.a_top, (std::vector<int>{170, 142, 138}));
    // One completion unlocking both its gold group and its completion rule:
    // gold group first.
    f.gold_group('b', 1);  // middle 6
    f.gold_group('b', 6);  // top 6 after b06..b10 gold; b06 completion: middle 2
    EXPECT_EQ(g.a_mid, (std::vector<int>{170, 158, 154}));
    f.complete("c09.alv", false);  // middle 6 again: nothing new
    EXPECT_TRUE(g.newcostumes.empty());
    // A new start lists the earned costumes in rule order.
    game::init_costumes(f.world);
    game::unlock_costumes(f.world);
    EXPECT_EQ(g.a_top, (std::vector<int>{170, 142, 143, 138, 139}));
    // Images 160 and 161 never come, whatever the progress.
    for (char w : {'a', 'b', 'c', 'd'})
        for (int from : {1, 6, 11}) f.gold_group(w, from);
    game::init_costumes(f.world);
    game::unlock_costumes(f.world);
    EXPECT_EQ(g.a_top.size(), 16u);
    EXPECT_EQ(g.a_mid.size(), 8u);
    EXPECT_EQ(g.a_bot.size(), 9u);
    for (const auto* l : {&g.a_mid, &g.a_bot})
        for (int img : *l) EXPECT_TRUE(img != 160 && img != 161);
}

// A piece chosen before another that ranks ahead of it is earned: the
// choice stays on that piece, in the run and after a restart.
TEST(Costumes, ChoiceKeepsItsPieceWhenAnEarlierRuleIsEarnedLater) {
    Costumes f;
    game::Globals& g = game::globals();
    game::unlock_costumes(f.world);
    f.complete("a03.alv", false);  // top 1 (138)
    g.cc_top = 1;
    game::costume_file_save(f.world);
    f.gold_group('a', 1);  // top 5 (142), whose rule comes first
    EXPECT_EQ(g.cc_top, 2);
    EXPECT_EQ(game::costume_at(g.a_top, g.cc_top), 138);
    // The moved index is in the file already, with no wardrobe or run end.
    game::init_costumes(f.world);
    game::unlock_costumes(f.world);
    game::costume_file_load(f.world);
    EXPECT_EQ(game::costume_at(g.a_top, g.cc_top), 138);
}

TEST(Costumes, ChoiceFile) {
    Costumes f;
    game::Globals& g = game::globals();
    g.cc_top = 3;
    g.cc_mid = 1;
    g.cc_bot = 2;
    game::costume_file_save(f.world);
    g.cc_top = g.cc_mid = g.cc_bot = 0;
    game::costume_file_load(f.world);
    EXPECT_EQ(g.cc_top, 3);
    EXPECT_EQ(g.cc_mid, 1);
    EXPECT_EQ(g.cc_bot, 2);
    const char* garbage[] = {"\x7f\x01garbage\n", "[c]\nt=-4\nm=1e300\nb=2.5\n", "[c]\nt=abc\nm=\nb=nan\n", ""};
    for (const char* text : garbage) {
        {
            std::ofstream o(f.save.file("ctm.ini"), std::ios::trunc | std::ios::binary);
            o << text;
        }
        g.cc_top = g.cc_mid = g.cc_bot = 7;
        game::costume_file_load(f.world);
        EXPECT_EQ(g.cc_top + g.cc_mid + g.cc_bot, 0) << text;
    }
}

}  // namespace
