/*
 * Carries out what menu buttons ask for, given the clicked button and the world reached through
 * it. Navigation handlers pass a menu name to menu_load, which destroys the clicked button with
 * the rest of the old screen. The toggles change a value in globals(), make the button show it,
 * then save with save_options.
 */
#include "game/ui/menu_actions.hpp"

#include <cctype>

#include "engine/desktop/desktop_services.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/settings.hpp"
#include "game/core/sound.hpp"
#include "game/ui/menu_load.hpp"
#include "game/ui/moobutton.hpp"
#include "game/ui/moopausemenu.hpp"
#include "game/ui/mooquestion.hpp"

#ifndef BW_WEBSITE_URL
#define BW_WEBSITE_URL ""
#endif

namespace game {

void action_play(moobutton& b) { menu_load(b.world(), "play"); }
// menu_load gets a reference to the button's own string and still reads it after destroying the
// button. That works because a destroyed button's memory lives until the frame ends.
void action_world(moobutton& b) { menu_load(b.world(), b.action); }
void action_credits(moobutton& b) { menu_load(b.world(), "credits"); }
void action_options(moobutton& b) { menu_load(b.world(), "options"); }
void action_store_open(moobutton& b) { menu_load(b.world(), "store"); }

void action_reset(moobutton& b) { show_dialogue(b.world(), " ", "Clear all progress?", "reset"); }

void action_exitpausemenu(moobutton& b) {
    engine::World& w = b.world();
    play_sound(w, snd::click, 0);
    // This also destroys b, through the pause menu's on_destroy, so b is not used afterwards.
    close_pause_menu(w);
}

const std::string& website_address() {
    static const std::string address = BW_WEBSITE_URL;
    return address;
}

bool is_web_address(const std::string& a) {
    std::string lower;
    for (char c : a) {
        // No spaces or control characters: nothing a browser or the system
        // could read as more than one address.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
        // The cast matters: tolower is undefined for negative values, which a plain char can hold
        // for bytes above 127.
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* scheme : {"http://", "https://"}) {
        const std::string sc = scheme;
        if (lower.size() > sc.size() && lower.compare(0, sc.size(), sc) == 0) return true;
    }
    return false;
}

void action_website(moobutton& b) {
    engine::World& w = b.world();
    const std::string& address = website_address();
    if (address.empty()) {
        w.log().line("website: this build has no web page");
    } else if (!is_web_address(address)) {
        w.log().line("website: not an http or https address: " + address);
    } else if (w.has_desktop()) {
        w.desktop().open_url(address);
    }
}

// Rating the game belongs to the app stores; the button exists but asks for
// nothing.
void action_rate(moobutton&) {}

namespace {

// Sound and music: flips the setting, shows it on the button and saves.
void flip_setting(moobutton& b, int& setting, const char* on_image, const char* off_image) {
    engine::World& w = b.world();
    // Any value other than 1 counts as off and becomes 1, so the setting is 0 or 1 from here on.
    setting = setting == 1 ? 0 : 1;
    b.set_sprite(w.sprites().find(setting == 1 ? on_image : off_image));
    save_options(w);
}

}  // namespace

void action_music(moobutton& b) { flip_setting(b, globals().music, "ssguimusicon", "ssguimusicoff"); }
void action_sound(moobutton& b) { flip_setting(b, globals().sound, "ssguisoundon", "ssguisoundoff"); }

void action_toggleparticles(moobutton& b) {
    Globals& g = globals();
    g.enable_particles = g.enable_particles == 1 ? 0 : 1;
    b.name = g.enable_particles == 1 ? "Particle Effects: On" : "Particle Effects: Off";
    save_options(b.world());
}

void action_togglecontrols(moobutton& b) {
    Globals& g = globals();
    // Any value other than 2 is treated as two handed and switches to 2.
    if (g.controls == 2) {
        b.name = "Controls: Two Handed";
        g.controls = 1;
    } else {
        b.name = "Controls: One Handed";
        g.controls = 2;
    }
    save_options(b.world());
}

}  // namespace game
