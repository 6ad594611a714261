/*
 * Holds the one record of game state that the other code shares by reference, sets it back to its
 * defaults, and copies it to JSON under the field names. The record is built on first use and
 * reset in place, so its address stays the same for the whole process. The JSON copy only reads
 * the record passed to it, which need not be the shared one.
 */
#include "game/core/globals.hpp"

namespace game {

Globals& globals() {
    static Globals g;
    return g;
}

// Assigns over the existing object, so references taken from globals() earlier stay valid but read
// the defaults afterwards.
void reset_globals() { globals() = Globals{}; }

void write_globals(const Globals& g, nlohmann::json& out) {
    auto color = [](engine::Color c) { return nlohmann::json::array({c.r, c.g, c.b}); };
    out["mode"] = g.mode;
    out["zoom"] = g.zoom;
    out["showgui"] = g.showgui;
    out["col"] = color(g.col);
    out["gui_width"] = g.gui_width;
    out["gui_height"] = g.gui_height;
    out["bg1"] = g.bg1;
    out["bg2"] = g.bg2;
    out["bgmusic"] = g.bgmusic;
    out["sound"] = g.sound;
    out["music"] = g.music;
    out["controls"] = g.controls;
    out["enable_particles"] = g.enable_particles;
    // A handle without a key is written as -1, and its id is not asked for.
    out["key_left"] = g.key_left.valid() ? g.key_left.id() : -1;
    out["key_right"] = g.key_right.valid() ? g.key_right.id() : -1;
    out["key_jump"] = g.key_jump.valid() ? g.key_jump.id() : -1;
    out["placeblocks"] = g.placeblocks;
    out["par"] = g.par;
    // Null keeps "no level loaded yet" apart from a real total of 0.
    out["totalblocks"] = g.totalblocks ? nlohmann::json(*g.totalblocks) : nlohmann::json(nullptr);
    out["blocks_used"] = g.blocks_used;
    out["currentlevel"] = g.currentlevel;
    out["nextlevel"] = g.nextlevel;
    out["prevlevel"] = g.prevlevel;
    out["highlight"] = g.highlight;
    out["switchtouched"] = g.switchtouched;
    out["curr_menu"] = g.curr_menu;
    // Null means no map at all, while a map without entries is written as an empty object.
    out["save_map"] = g.save_map ? nlohmann::json(*g.save_map) : nlohmann::json(nullptr);
    out["worldAlist"] = g.worldAlist;
    out["worldBlist"] = g.worldBlist;
    out["worldClist"] = g.worldClist;
    out["worldDlist"] = g.worldDlist;
    out["leveltime"] = g.leveltime;
    out["deathcount"] = g.deathcount;
    out["editcount"] = g.editcount;
    out["restartcount"] = g.restartcount;
    out["newcostumes"] = g.newcostumes;
    out["c_top"] = g.c_top;
    out["c_mid"] = g.c_mid;
    out["c_bot"] = g.c_bot;
    out["a_top"] = g.a_top;
    out["a_mid"] = g.a_mid;
    out["a_bot"] = g.a_bot;
    out["cc_top"] = g.cc_top;
    out["cc_mid"] = g.cc_mid;
    out["cc_bot"] = g.cc_bot;
    out["a1_idley"] = g.a1_idley;
    out["a2_idley"] = g.a2_idley;
    out["a3_idley"] = g.a3_idley;
    out["a1_walk"] = g.a1_walk;
    out["a2_walk"] = g.a2_walk;
    out["a3_walk"] = g.a3_walk;
    out["a1_jump"] = g.a1_jump;
    out["a2_jump"] = g.a2_jump;
    out["a3_jump"] = g.a3_jump;
    out["KIV_ANALYTICS_ENABLED"] = g.KIV_ANALYTICS_ENABLED;
}

}  // namespace game
