#include "app/session.hpp"

#include <cstdlib>
#include <filesystem>

#include "game/game.hpp"

namespace app {

namespace fs = std::filesystem;

static bool is_dir(const std::string& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool resolve_folders(const Options& o, const std::string& exe_path, Folders& out, std::string& error) {
    std::error_code ec;
    fs::path exe_dir = fs::path(exe_path).parent_path();
    // Assets: given, else next to the binary, else where this build put them.
    if (!o.asset_dir.empty()) out.assets = o.asset_dir;
    else if (is_dir((exe_dir / "assets").string()) && fs::exists(exe_dir / "assets" / "manifest.json", ec))
        out.assets = (exe_dir / "assets").string();
    else out.assets = BW_DEFAULT_ASSET_DIR;
    if (!is_dir(out.assets)) {
        error = "asset folder " + out.assets + " does not exist";
        return false;
    }
    // Level data: given, else the levels this source tree ships.
    if (!o.data_dir.empty()) out.data = o.data_dir;
    else if (is_dir(BW_DEFAULT_DATA_DIR)) out.data = BW_DEFAULT_DATA_DIR;
    else out.data = ".";
    if (!is_dir(out.data)) {
        error = "data folder " + out.data + " does not exist";
        return false;
    }
    out.save = o.save_dir;
    if (!out.save.empty() && !is_dir(out.save)) {
        error = "save folder " + out.save + " does not exist";
        return false;
    }
    // The screenshot folder is made when the first picture is taken, but a
    // name that is taken by a file is refused now rather than at every shot.
    out.shots = o.shots_dir;
    if (!out.shots.empty() && fs::exists(out.shots, ec) && !is_dir(out.shots)) {
        error = "screenshot folder " + out.shots + " is not a folder";
        return false;
    }
    return true;
}

bool prepare_world(engine::World& world, engine::Audio& audio, const Options& o, const Folders& f,
                   std::string& error) {
    if (!world.sprites().load_manifest(f.assets, error)) return false;
    if (!audio.load_catalogue(f.assets, error)) return false;
    audio.set_log(&world.log());
    world.set_audio(&audio);
    world.log().set_echo(o.log);
    if (o.seed) world.random().pin_seed(*o.seed);

    game::GameConfig cfg;
    cfg.platform = o.platform;
    cfg.data_dir = f.data;
    cfg.save_dir = f.save;
    cfg.store_key = o.store_key;
    cfg.win_mode = o.editor ? "edit" : "play";
    cfg.shots_dir = f.shots;
    cfg.level_list = o.level_list;
    if (cfg.store_key.empty()) {
        if (const char* k = std::getenv("BLOCKWRIGHT_STORE_KEY")) cfg.store_key = k;
    }
    game::register_game(world, cfg);
    return true;
}

}  // namespace app
