// The analytics hooks and the file-writing service behind them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../core/core_fixture.hpp"
#include "engine/storage/file_io.hpp"
#include "game/services/analytics.hpp"
#include "game/services/analytics_service.hpp"

using core_testing::CoreFixture;

namespace {

// Sends reports through the game's hooks, or straight into a service, and reads them back from a
// file holding one JSON object a line. Reports are queued, so the file is checked only after a
// flush or after the service is destroyed. The ini file has to be in place before init, which
// takes the tracking id from it.
std::vector<nlohmann::json> lines_of(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    // A line that is not valid JSON, even a blank one, makes parse throw and fails the test; a
    // file that cannot be opened gives an empty list.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

}  // namespace

TEST(Analytics, SwitchedOffNothingIsWrittenButTheStartIsLogged) {
    CoreFixture f;
    ASSERT_NE(game::analytics_service(), nullptr);
    EXPECT_TRUE(game::analytics_service()->disabled());
    game::kiv_analytics_send_screen_view("menu_main");
    game::kiv_analytics_send_event_ext("a01.alv", "level_complete", "star", 3);
    // Without the flush the file could be absent merely because reports were still waiting.
    game::analytics_service()->flush();
    EXPECT_FALSE(engine::file_exists(f.save.file("analytics.jsonl")));
    EXPECT_TRUE(f.world.log().contains("ANALYTICS STARTED -- TRACKING ID: (none) (disabled)"));
}

TEST(Analytics, SwitchedOnReportsBecomeJsonLinesInOrder) {
    CoreFixture f;
    {
        std::ofstream(f.save.file("analytics.ini")) << "[Analytics]\ntracking_id=UA-desk\ntracking_id_ios=UA-ios\n";
    }
    game::globals().KIV_ANALYTICS_ENABLED = 1;
    // The fixture has already started the service switched off, so init runs again once the switch
    // and the ini are set.
    game::kiv_analytics_init(f.world);
    EXPECT_TRUE(f.world.log().contains("ANALYTICS STARTED -- TRACKING ID: UA-desk"));
    game::kiv_analytics_send_screen_view("menu_world_1");
    const char* labels[] = {"star", "blocks", "time", "deaths", "edits", "restarts"};
    for (int i = 0; i < 6; ++i) game::kiv_analytics_send_event_ext("a01.alv", "level_complete", labels[i], i + 0.5);
    // The switch is read at every send.
    game::globals().KIV_ANALYTICS_ENABLED = 0;
    game::kiv_analytics_send_screen_view("menu_options");
    game::analytics_service()->flush();

    const auto lines = lines_of(f.save.file("analytics.jsonl"));
    // One screen view and six events; an eighth line would be the menu_options view sent after the
    // switch went off.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["type"], "screen_view");
    EXPECT_EQ(lines[0]["name"], "menu_world_1");
    EXPECT_EQ(lines[0]["tid"], "UA-desk");
    for (int i = 0; i < 6; ++i) {
        const auto& e = lines[std::size_t(i) + 1];
        EXPECT_EQ(e["type"], "event");
        EXPECT_EQ(e["category"], "a01.alv");
        EXPECT_EQ(e["action"], "level_complete");
        EXPECT_EQ(e["label"], labels[i]);
        EXPECT_EQ(e["value"].get<double>(), i + 0.5);
    }
}

TEST(Analytics, IosUsesItsOwnTrackingId) {
    CoreFixture f(core_testing::on_platform(3));
    std::ofstream(f.save.file("analytics.ini")) << "[Analytics]\ntracking_id=UA-desk\ntracking_id_ios=UA-ios\n";
    game::kiv_analytics_init(f.world);
    EXPECT_EQ(game::analytics_service()->tracking_id(), "UA-ios");
}

TEST(AnalyticsService, ShutdownWritesWhatIsQueued) {
    CoreFixture f(core_testing::not_started());
    const std::string path = f.save.file("direct.jsonl");
    {
        game::AnalyticsService s(path, "id", false);
        // No flush follows, so whatever is still queued at the closing brace is left to the
        // destructor to write.
        for (int i = 0; i < 500; ++i) s.send_screen_view("v" + std::to_string(i));
    }  // joined here
    const auto lines = lines_of(path);
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines.back()["name"], "v499");
}
