// The global game state record: every global of the game, under its own
// name, with its value before the start-up sequence runs.
//
// There is exactly one record per process, reached through globals(). A
// restart of the run (progress reset) resets it to these values before the
// root's start-up sequence runs again.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/graphics/color.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/types.hpp"

namespace game {

struct Globals {
    std::string mode = "place";  // "place", "play" or "edit"
    int zoom = 0;
    int showgui = 1;
    engine::Color col = engine::kBlack;
    double gui_width = 0, gui_height = 0;
    int bg1 = 101, bg2 = 102;
    engine::VoiceId bgmusic = engine::kNoVoice;
    int sound = 1, music = 1;
    int controls = 1;
    int enable_particles = 1;
    // The level scene's virtual keys (handles; the root's key codes of the
    // same names are fields of the root).
    engine::VirtualKey key_left, key_right, key_jump;
    // Block code -> three-character count, in the map's (sorted) order.
    std::map<std::string, std::string> placeblocks;
    double par = 0;
    std::optional<double> totalblocks;  // none until the first level load
    double blocks_used = 0;
    std::string currentlevel, nextlevel, prevlevel;
    engine::InstanceId highlight = engine::kNoInstance;
    int switchtouched = 0;
    std::string curr_menu = "main";
    std::optional<std::map<std::string, double>> save_map;  // none until loaded or created
    std::vector<std::string> worldAlist, worldBlist, worldClist, worldDlist;
    double leveltime = 0, deathcount = 0, editcount = 0, restartcount = 0;
    std::vector<int> newcostumes;
    std::vector<int> c_top, c_mid, c_bot;
    std::vector<int> a_top, a_mid, a_bot;
    int cc_top = 0, cc_mid = 0, cc_bot = 0;
    std::vector<double> a1_idley, a2_idley, a3_idley, a1_walk, a2_walk, a3_walk, a1_jump, a2_jump, a3_jump;
    int KIV_ANALYTICS_ENABLED = 0;
};

Globals& globals();
// Back to the values above (virtual keys released).
void reset_globals();
// Every global by its name, for the headless dump.
void write_globals(const Globals& g, nlohmann::json& out);

}  // namespace game
