#include "game/core/ini.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/desktop/desktop_services.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/controls.hpp"
#include "game/core/display.hpp"
#include "game/core/globals.hpp"
#include "game/core/notice.hpp"
#include "game/core/settings.hpp"
#include "game/core/sound.hpp"
#include "game/core/theme.hpp"
#include "game/core/transition.hpp"
#include "game/core/type_ids.hpp"
#include "game/costumes/costumes.hpp"
#include "game/levels/level_set.hpp"
#include "game/scene/control_play.hpp"
#include "game/game.hpp"
#include "game/services/analytics.hpp"
#include "game/tools/screenshot_tour.hpp"
#include "game/ui/menu_load.hpp"
#include "game/ui/moopausemenu.hpp"

namespace game {

namespace {

constexpr int kFirstSceneDelay = 10;  // frames from start-up to the first fade
constexpr int kTourStep = 5;          // frames between screenshot tour steps
constexpr int kKeyScreenshotTour = engine::key::f11;
constexpr int kKeyOpenLevel = 'L';
constexpr int kKeyFullscreen = 'F';
constexpr int kAndroid = 4;
constexpr const char* kLevelFilter = "level file|*.*lv|old level file|*.dat";
// The root draws the player notices, over every other GUI drawing and even
// over a fade's cover.
constexpr double kNoticeGuiDepth = -2e9;

}  // namespace

void ini::on_create() {
    Globals& g = globals();
    engine::World& w = world();
    reset_notices();
    gui_depth = kNoticeGuiDepth;
    // "play" unless the editor was asked for on the command line.
    if (!is_device()) win_mode = config().win_mode;
    init_input(*this);
    g.KIV_ANALYTICS_ENABLED = 0;
    g.save_map.reset();
    kiv_analytics_init(w);
    g.leveltime = g.deathcount = g.editcount = g.restartcount = 0;
    sc_tick = 0;
    sc_wrld = 0;
    // The only seeding of the run: runs started at clock times with the same
    // sum share their theme and their random sequence.
    const engine::LocalTime t = w.local_time();
    w.random().seed(static_cast<std::uint64_t>(t.second + t.minute + t.hour + t.year));
    if (w.has_audio()) w.audio().set_master_gain(kMasterGain);
    g.bgmusic = engine::kNoVoice;
    g.mode = "place";
    // A quick second tap must stay two presses of pointer 0 (placing blocks
    // and panning rely on it), not turn into a right-button press.
    w.input().set_double_tap_secondary(false);
    g.curr_menu = "main";
    g.zoom = 0;
    g.showgui = 1;
    g.col = engine::make_color_hsv(w.random().real(0, 255), kThemeSaturation, kThemeValue);
    g.par = 0;
    g.blocks_used = 0;
    g.bg1 = 101;
    g.bg2 = 102;
    g.placeblocks.clear();
    g.prevlevel.clear();
    g.nextlevel.clear();
    g.currentlevel.clear();
    g.gui_width = g.gui_height = 0;
    g.highlight = engine::kNoInstance;
    g.switchtouched = 0;
    load_options(&w.log());
    w.set_font(w.sprites().find_font("font0"));
    set_timer(0, kFirstSceneDelay);
    load_world_level_set(w);
    // Placeholders the costume set-up replaces.
    g.newcostumes.clear();
    g.cc_top = g.cc_mid = g.cc_bot = 0;
    g.a_top.clear();
    g.a_mid.clear();
    g.a_bot.clear();
    // Unlocks need the progress map loaded above; the saved choice comes last
    // so it is checked against what is unlocked.
    init_costumes(w);
    unlock_costumes(w);
    costume_file_load(w);
}

void ini::choose_first_scene() {
    engine::World& w = world();
    w.scene_desc_mut().backdrop_alpha = 0;
    if (w.scene() != scene::ini_room) return;
    if (is_device()) {
        aspect_view(w, kNormalViewScale);
        goto_fade(w, scene::menu_main, engine::kBlack);
    } else if (win_mode == "play") {
        windows_play(w, kNormalViewScale);
        goto_fade(w, config().level_list ? scene::level_list : scene::menu_main, engine::kBlack);
    } else {
        windows_edit(w);
        goto_fade(w, scene::editor, engine::kBlack);
    }
}

void ini::on_timer(int n) {
    if (n == 0) {
        choose_first_scene();
    } else if (n == 2) {
        screenshot_all(*this);
        set_timer(2, kTourStep);
    } else if (n == 3) {
        take_pending_tour_shot(*this);
    }
}

void ini::open_level_file() {
    engine::World& w = world();
    std::optional<std::string> path;
    if (w.has_desktop()) path = w.desktop().open_file(kLevelFilter, "");
    // A cancelled dialog still opens the level scene; the level loader
    // reports the missing file there.
    globals().nextlevel = path.value_or("");
    goto_fade(w, scene::gameroom, engine::kBlack);
}

void ini::on_key_press(int code) {
    engine::World& w = world();
    if (code == kKeyScreenshotTour) {
        set_timer(2, 1);
    } else if (code == kKeyOpenLevel) {
        // The editor has an L key of its own.
        if (w.scene() != scene::editor) open_level_file();
    } else if (code == kKeyFullscreen) {
        // The window keeps its size until the next display fitting.
        w.set_fullscreen(!w.display().fullscreen);
    }
}

void ini::back_key() {
    engine::World& w = world();
    Globals& g = globals();
    if (w.scene() == scene::gameroom) {
        if (g.zoom == 0) {
            play_sound(w, snd::back, 0);
            // Does nothing while the pause menu is open; the pause menu,
            // updated after the root, then closes itself on this press.
            show_pause_menu(w);
        } else {
            // Zoomed out, the key only ever zooms back in.
            zoom_toggle(w);
        }
    } else if (w.scene() == scene::menu_main) {
        // A frozen menu controller (a dialog is open) counts as absent, so
        // the dialog handles the key alone.
        if (!w.exists(type::controller_menu)) return;
        if (config().platform == kAndroid && g.curr_menu == "main") {
            w.end_run();
            return;
        }
        menu_back(w);
    }
}

void ini::on_step() {
    if (in_back_pressed(world())) back_key();
    step_notice(world());
}

void ini::on_draw_gui(engine::DrawList& list) { draw_notice(world(), list); }

void ini::fit_scene_display() {
    engine::World& w = world();
    if (is_device()) aspect_view(w, kNormalViewScale);
    // The editor always shows its whole grid, also when reached from the menus.
    else if (win_mode == "play" && w.scene() != scene::editor) windows_play(w, kNormalViewScale);
    else windows_edit(w);
}

void ini::on_scene_start() {
    engine::World& w = world();
    Globals& g = globals();
    if (w.has_audio()) w.audio().set_falloff_linear();
    const int s = w.scene();
    // Menus and levels always open at normal zoom with the overlay shown.
    // Resetting before the fitting keeps a zoom left over from the scene
    // before from halving the new GUI layer.
    if (s == scene::menu_main || s == scene::gameroom) {
        g.zoom = 0;
        g.showgui = 1;
    }
    if (s != scene::ini_room) fit_scene_display();
    if (s == scene::gameroom) {
        start_world_music(w);
        set_music_gain(w, kPlaceMusicGain, 0);
        // After the fitting, so the keys match the new GUI size.
        load_controls(w, g.controls);
    }
}

void ini::on_scene_end() { stop_all_sfx(world()); }

void ini::write_fields(nlohmann::json& out) const {
    out["key_left"] = key_left;
    out["key_right"] = key_right;
    out["key_jump"] = key_jump;
    out["key_back"] = key_back;
    out["key_zoom"] = key_zoom;
    out["key_yes"] = key_yes;
    out["key_no"] = key_no;
    out["win_mode"] = win_mode;
    out["sc_tick"] = sc_tick;
    out["sc_wrld"] = sc_wrld;
}

}  // namespace game
