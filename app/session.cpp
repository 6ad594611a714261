#include "app/session.hpp"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/world_setup.hpp"

namespace app {

namespace fs = std::filesystem;

static bool is_dir(const std::string& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// The folder the running binary lies in. argv[0] names no folder when the
// game was started through PATH, so the kernel's link is asked first.
static fs::path binary_folder(const std::string& exe_path) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    fs::path p = fs::absolute(exe_path, ec);
    return ec ? fs::path(exe_path).parent_path() : p.parent_path();
}

// Where an installed game keeps its read-only data, best first: beside the
// binary (<prefix>/bin/../share/blockwright, so an unpacked archive works
// from any folder), then the XDG data folders ($XDG_DATA_DIRS, by default
// /usr/local/share and /usr/share).
static std::vector<fs::path> installed_data_roots(const fs::path& exe_dir) {
    std::vector<fs::path> roots{exe_dir / ".." / "share" / "blockwright"};
    const char* env = std::getenv("XDG_DATA_DIRS");
    std::string dirs = env && *env ? env : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // Relative entries are not allowed in XDG_DATA_DIRS; they are skipped.
        if (end > start && dirs[start] == '/') roots.push_back(fs::path(dirs.substr(start, end - start)) / "blockwright");
        start = end + 1;
    }
    return roots;
}

static bool has_manifest(const fs::path& dir) {
    std::error_code ec;
    return fs::exists(dir / "manifest.json", ec);
}

bool resolve_folders(const Options& o, const std::string& exe_path, Folders& out, std::string& error) {
    const fs::path exe_dir = binary_folder(exe_path);
    const std::vector<fs::path> roots = installed_data_roots(exe_dir);
    // Assets: given, else next to the binary (a build tree), else an
    // installed copy, else where this build put them.
    if (!o.asset_dir.empty()) out.assets = o.asset_dir;
    else if (has_manifest(exe_dir / "assets")) out.assets = (exe_dir / "assets").string();
    else {
        out.assets = BW_DEFAULT_ASSET_DIR;
        for (const fs::path& r : roots)
            if (has_manifest(r / "assets")) {
                out.assets = fs::weakly_canonical(r / "assets").string();
                break;
            }
    }
    if (!is_dir(out.assets)) {
        error = "asset folder " + out.assets + " does not exist";
        return false;
    }
    // Level data: given, else the installed levels that came with these
    // assets, else the levels this source tree ships.
    if (!o.data_dir.empty()) out.data = o.data_dir;
    else {
        out.data = is_dir(BW_DEFAULT_DATA_DIR) ? BW_DEFAULT_DATA_DIR : ".";
        for (const fs::path& r : roots)
            if (is_dir((r / "levels").string()) && fs::path(out.assets) == fs::weakly_canonical(r / "assets")) {
                out.data = fs::weakly_canonical(r / "levels").string();
                break;
            }
    }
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
    std::error_code ec;
    if (!out.shots.empty() && fs::exists(out.shots, ec) && !is_dir(out.shots)) {
        error = "screenshot folder " + out.shots + " is not a folder";
        return false;
    }
    return true;
}

bool prepare_world(engine::World& world, engine::Audio& audio, const Options& o, const Folders& f,
                   std::string& error) {
    world.log().set_echo(o.log);
    world.log().line("assets: " + f.assets);
    world.log().line("levels: " + f.data);
    game::WorldSetup setup;
    setup.assets = f.assets;
    setup.seed = o.seed;
    game::GameConfig& cfg = setup.game;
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
    return game::set_up_world(world, audio, setup, error);
}

}  // namespace app
