#include "game/levels/level_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/desktop/desktop_services.hpp"
#include "engine/runtime/world.hpp"
#include "engine/storage/file_io.hpp"
#include "engine/storage/number_text.hpp"
#include "engine/storage/text_file.hpp"
#include "game/actors/block_controller.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/scene/control.hpp"
#include "game/scene/control_play.hpp"
#include "game/scene/ooplaceableblock.hpp"
#include "game/services/analytics.hpp"

namespace game {

namespace {

constexpr int kFirstColumnLine = 1;                         // 0-based index of column x = 0
constexpr int kPaletteLine = kFirstColumnLine + kGridSize;  // 51
constexpr int kParLine = kPaletteLine + 1;                  // 52
constexpr int kCodeWidth = 3;
constexpr int kPairWidth = 2 * kCodeWidth;
// A level file is about 8 KB (53 short lines); a file larger than this is
// not a level file and is refused whole, since a level read only in part
// could be saved back damaged.
constexpr std::size_t kMaxLevelBytes = 1u << 20;
// The zoomed-out view may look this far past the boundary blocks.
constexpr double kZoomMargin = 160;
constexpr const char* kSaveFilter = "World 1|*.alv|World 2|*.blv|World 3|*.clv|World 4|*.dlv";

control* find_control(engine::World& world) { return dynamic_cast<control*>(world.first(type::control)); }

bool three_digits(std::string_view s) {
    return s.size() == kCodeWidth && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The code as it may be shown in a debug line: bytes that are not
// printable ASCII (a damaged file) as \xHH.
std::string shown(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

// Block code of a three-character field: 1..28 for a block, 0 for an empty
// cell, -1 for a field that names no block type.
int block_code(std::string_view field) {
    if (!three_digits(field)) return -1;
    const int v = (field[0] - '0') * 100 + (field[1] - '0') * 10 + (field[2] - '0');
    return v <= 28 ? v : -1;
}

std::string code_text(int code) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", code);
    return buf;
}

void refresh_editor_counts(engine::World& world) {
    if (globals().mode != "edit") return;
    world.for_each(type::ooeditoravail, [&](engine::Instance& i) { world.custom_event(i, 0); });
}

}  // namespace

double count_value(const std::string& count) { return three_digits(count) ? std::stoi(count) : 0; }

LevelData parse_level(const std::vector<std::string>& lines) {
    LevelData d;
    auto line = [&](int i) -> const std::string& {
        static const std::string none;
        return i < static_cast<int>(lines.size()) ? lines[i] : none;
    };
    for (int x = 0; x < kGridSize; ++x) {
        const std::string& col = line(kFirstColumnLine + x);
        for (int y = 0; y < kGridSize; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * kCodeWidth;
            // A column line cut short leaves the rest of its cells empty.
            if (at + kCodeWidth > col.size()) break;
            const std::string_view field = std::string_view(col).substr(at, kCodeWidth);
            const int code = block_code(field);
            if (code < 0) {
                d.problems.push_back("unknown block code " + shown(field) + " at cell (" + std::to_string(x) + ", " +
                                     std::to_string(y) + ") skipped");
            } else {
                d.grid[x][y] = code;
            }
        }
    }
    // Whole pairs only: a pair cut short is ignored. Carriage returns at the
    // end are line-end residue (a file that went through another system's
    // line ends), dropped as the line reader drops one: a count ending in
    // one would be written back without it and read differently next time.
    std::string pal = line(kPaletteLine);
    while (!pal.empty() && pal.back() == '\r') pal.pop_back();
    for (std::size_t p = 0; p + kPairWidth <= pal.size(); p += kPairWidth) {
        const std::string code = pal.substr(p, kCodeWidth);
        const std::string count = pal.substr(p + kCodeWidth, kCodeWidth);
        if (block_code(code) <= 0) {
            d.problems.push_back("unknown block code " + shown(code) + " in the palette skipped");
            continue;
        }
        d.palette.emplace_back(code, count);
    }
    // A par that is not a number (or not a sensible one) counts as 0.
    const std::optional<double> par = engine::parse_number(line(kParLine));
    d.par = par && std::isfinite(*par) && *par >= 0 ? *par : 0;
    return d;
}

std::string format_level(const std::string& file_name, const LevelGrid& grid,
                         const std::map<std::string, std::string>& palette, double par) {
    std::string out = file_name + "\n";
    out.reserve(kGridSize * (kGridSize * kCodeWidth + 1) + 256);
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y) out += code_text(grid[x][y]);
        out += "\n";
    }
    for (const auto& [code, count] : palette) out += code + count;
    out += "\n";
    out += engine::format_number(par);
    return out;
}

std::string level_path(const std::string& id) { return data_path(id); }

namespace {

// What the save dialog proposes: the file the last save in this scene wrote,
// else the level data folder and the file name of the level loaded last
// (the folder alone before any load).
std::string save_proposal(const control& c) {
    if (!c.saved_as.empty()) return c.saved_as;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(config().data_dir, ec);
    if (ec) folder = config().data_dir;
    // A trailing separator makes the dialog open in the folder with no name
    // typed yet.
    const std::string name = std::filesystem::path(globals().currentlevel).filename().string();
    return (folder.lexically_normal() / name).string();
}

}  // namespace

int clear_level(engine::World& world) {
    if (!find_control(world)) return 0;
    Globals& g = globals();
    world.for_each(type::block_controller, [&](engine::Instance& i) { world.destroy(&i); });
    g.placeblocks.clear();
    refresh_editor_counts(world);
    for (engine::TypeId t : {type::oodart, type::ooplayer, type::ooplayerdead})
        world.for_each(t, [&](engine::Instance& i) { world.destroy(&i); });
    return 1;
}

void load_available_blocks(engine::World& world) {
    control* c = find_control(world);
    if (!c) return;
    world.for_each(type::ooplaceableblock, [&](engine::Instance& i) { world.destroy(&i); });
    world.for_each(type::block_controller, [&](engine::Instance& i) {
        if (auto* b = as_block(i); b && b->locked == 0) world.destroy(b);
    });
    c->placeblocks_array.fill(engine::kNoInstance);
    // The palette follows the map's order (block code order), as the writer does.
    int i = 0;
    for (const auto& [code, count] : globals().placeblocks) {
        if (i >= kPaletteSlots) break;
        auto* entry = world.create_as<ooplaceableblock>(type::ooplaceableblock, 0, 0);
        if (!entry) break;
        entry->block = code;
        entry->amount = count_value(count);
        c->placeblocks_array[i++] = entry->id();
        world.log().line("mapblock = " + code + " amount = " + engine::format_number(entry->amount));
    }
}

int load_level(engine::World& world, const std::string& path) {
    control* c = find_control(world);
    if (!c) return 0;
    const std::string file = level_path(path);
    if (path.empty() || !engine::file_exists(file)) {
        if (!is_device() && world.has_desktop()) world.desktop().message(kMissingLevelMessage);
        return 0;
    }
    // One byte past the limit tells a file at the limit from a larger one.
    // A file that cannot be read or is too large is treated as missing: the
    // same message, the scene keeps what it held, and the log says why.
    const std::optional<std::string> text = engine::read_file(file, kMaxLevelBytes + 1);
    if (!text || text->size() > kMaxLevelBytes) {
        world.log().line(text ? "level file refused: " + file + " is larger than " +
                                    std::to_string(kMaxLevelBytes) + " bytes"
                              : "level file could not be read: " + file);
        if (!is_device() && world.has_desktop()) world.desktop().message(kMissingLevelMessage);
        return 0;
    }
    Globals& g = globals();
    const bool was_edit = g.mode == "edit";
    clear_level(world);

    const LevelData d = parse_level(engine::split_lines(*text));
    for (const std::string& p : d.problems) world.log().line(p);
    for (int x = 0; x < kGridSize; ++x)
        for (int y = 0; y < kGridSize; ++y)
            if (d.grid[x][y] > 0)
                world.create(type::oblock(d.grid[x][y]), x * kCellSize + kCellSize / 2.0, y * kCellSize + kCellSize / 2.0);

    // A repeated code keeps its last count in the palette; the total still
    // adds every pair of the line, so the targets shown match the file.
    double total = 0;
    for (const auto& [code, count] : d.palette) {
        g.placeblocks[code] = count;
        total += count_value(count);
        world.log().line("Added: BlockID: " + code + " BlockNO: " + count);
    }
    g.totalblocks = total;
    g.par = d.par;
    world.log().line("PAR = " + engine::format_number(g.par));

    load_available_blocks(world);
    if (was_edit) refresh_editor_counts(world);

    const engine::SceneDesc& sc = world.scene_desc();
    c->v_xmin = sc.width;
    c->v_xmax = 0;
    c->v_ymin = sc.height;
    c->v_ymax = 0;
    world.for_each(type::oblock021, [&](engine::Instance& b) {
        c->v_xmin = std::min(c->v_xmin, b.x());
        c->v_xmax = std::max(c->v_xmax, b.x());
        c->v_ymin = std::min(c->v_ymin, b.y());
        c->v_ymax = std::max(c->v_ymax, b.y());
    });
    c->v_xminz = std::max(0.0, c->v_xmin - kZoomMargin);
    c->v_xmaxz = std::min(sc.width, c->v_xmax + kZoomMargin);
    c->v_yminz = std::max(0.0, c->v_ymin - kZoomMargin);
    c->v_ymaxz = std::min(sc.height, c->v_ymax + kZoomMargin);
    world.log().line("LOADED");

    g.currentlevel = path;
    c->saved_as.clear();
    g.mode = "place";
    g.showgui = 1;
    g.blocks_used = 0;

    // The first four levels teach the controls, but only when opened by
    // their level id (not through a file dialog's path). The overlay types
    // know their own number.
    // The overlay of a level loaded before in this scene (the L key, the
    // screenshot tours) goes with its level.
    static const char* const tutorials[] = {"a01.alv", "a02.alv", "a03.alv", "a04.alv"};
    for (int i = 0; i < 4; ++i) world.for_each(type::ootute1 + i, [&](engine::Instance& t) { world.destroy(&t); });
    for (int i = 0; i < 4; ++i)
        if (g.currentlevel == tutorials[i]) world.create(type::ootute1 + i, 0, 0);

    kiv_analytics_send_screen_view(g.currentlevel);
    return 1;
}

int save_level(engine::World& world) {
    if (!find_control(world)) return 0;
    set_gamemode(world, 2);
    if (!world.has_desktop()) return 0;
    control* c = find_control(world);
    const std::optional<std::string> chosen = world.desktop().save_file(kSaveFilter, save_proposal(*c));
    if (!chosen || chosen->empty()) return 0;

    // Every block is written at the cell its centre lies in, whatever mask
    // it has at the moment (a start block in play, a crumbled floor), and
    // only blocks are written: a tutorial overlay or a button is no block.
    // Where two blocks share a cell the earlier one wins.
    LevelGrid grid{};
    for (engine::Instance* i : world.all(type::block_controller)) {
        const int code = i->type() - type::first_block + 1;
        if (code < 1 || code > 28) continue;
        const int x = static_cast<int>(std::floor(i->x() / kCellSize));
        const int y = static_cast<int>(std::floor(i->y() / kCellSize));
        if (x < 0 || y < 0 || x >= kGridSize || y >= kGridSize || grid[x][y] != 0) continue;
        grid[x][y] = code;
    }
    const std::string path = level_path(*chosen);
    const std::string name = std::filesystem::path(*chosen).filename().string();
    if (!engine::write_file_atomic(path, format_level(name, grid, globals().placeblocks, globals().par))) {
        world.log().line("level file could not be written: " + path);
        return 0;
    }
    // The editor's S saves twice (unchecked, then checked): the second
    // dialog, and any later one, offers the file just written.
    std::error_code ec;
    const std::filesystem::path written = std::filesystem::absolute(path, ec);
    c->saved_as = (ec ? std::filesystem::path(path) : written).lexically_normal().string();
    world.log().line("SAVED");
    return 1;
}

}  // namespace game
