/*
 * Turns the state of a World into one JSON object and writes it to disk. make_dump reads the world
 * through a const reference and lets the DumpSources callbacks add the sounds and messages, which
 * do not come from the world. When drawing is wanted it calls draw_list_json once for the world
 * layer and once for the GUI layer. write_dump is separate, so a dump can also be inspected in
 * memory without a file.
 */
#include "engine/backends/headless/dump.hpp"

#include "engine/runtime/world.hpp"
#include "engine/storage/file_io.hpp"

namespace engine {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a kind without
// a case. The "?" is reached only by a value that matches none of them.
const char* kind_name(DrawCmd::Kind k) {
    switch (k) {
        case DrawCmd::Kind::sprite: return "sprite";
        case DrawCmd::Kind::stretched: return "stretched";
        case DrawCmd::Kind::tiled: return "tiled";
        case DrawCmd::Kind::rect: return "rect";
        case DrawCmd::Kind::line: return "line";
        case DrawCmd::Kind::text: return "text";
    }
    return "?";
}

// Red, green and blue only; draw_list_json writes the opacity as its own "alpha" field.
nlohmann::json color_json(Color c) { return nlohmann::json::array({c.r, c.g, c.b}); }

}  // namespace

// Entries keep the order of the draw list. Position, color, alpha and blend are present for every
// command, while the other keys depend on "kind", so a reader has to look at that first.
nlohmann::json draw_list_json(const World& world, bool gui) {
    const DrawList& list = gui ? world.gui_draw() : world.world_draw();
    nlohmann::json out = nlohmann::json::array();
    for (const DrawCmd& c : list.commands()) {
        nlohmann::json j;
        j["kind"] = kind_name(c.kind);
        if (c.kind == DrawCmd::Kind::sprite || c.kind == DrawCmd::Kind::stretched || c.kind == DrawCmd::Kind::tiled) {
            const Sprite* s = world.sprites().get(c.sprite);
            // An id the catalogue does not know gives an empty name instead of ending the dump.
            j["sprite"] = s ? s->name : "";
            j["frame"] = c.frame;
        }
        j["x"] = c.x;
        j["y"] = c.y;
        switch (c.kind) {
            case DrawCmd::Kind::sprite:
                j["xscale"] = c.xscale, j["yscale"] = c.yscale, j["angle"] = c.angle;
                break;
            case DrawCmd::Kind::stretched:
                // For a stretched sprite x2 and y2 hold a size, not a second corner: x 10 with x2
                // 50 is dumped as width 50, not 40. Rects and lines write the same two members out
                // as "x2" and "y2".
                j["width"] = c.x2, j["height"] = c.y2;
                break;
            case DrawCmd::Kind::tiled:
                j["xscale"] = c.xscale, j["yscale"] = c.yscale;
                j["cover"] = {c.cover_left, c.cover_top, c.cover_width, c.cover_height};
                break;
            case DrawCmd::Kind::rect:
                j["x2"] = c.x2, j["y2"] = c.y2, j["outline"] = c.outline;
                break;
            case DrawCmd::Kind::line:
                j["x2"] = c.x2, j["y2"] = c.y2, j["width"] = c.width;
                break;
            case DrawCmd::Kind::text: {
                const Font* f = world.sprites().font(c.font);
                j["font"] = f ? f->name : "";
                j["text"] = std::string(c.text());
                j["halign"] = c.halign == HAlign::left ? "left" : c.halign == HAlign::center ? "center" : "right";
                j["valign"] = c.valign == VAlign::top ? "top" : c.valign == VAlign::middle ? "middle" : "bottom";
                j["xscale"] = c.xscale, j["yscale"] = c.yscale;
                break;
            }
        }
        j["color"] = color_json(c.color);
        j["alpha"] = c.alpha;
        j["blend"] = c.blend == Blend::additive ? "additive" : "normal";
        out.push_back(std::move(j));
    }
    return out;
}

nlohmann::json make_dump(const World& world, const DumpSources& sources, bool with_draw) {
    nlohmann::json d;
    // World::step has already moved the counter on when the runner writes a dump, so a dump
    // command for frame 5 sees 6 here and records 5.
    d["frame"] = world.frame() - 1;  // the frame that just ran
    d["scene"] = world.scene();
    const Camera& cam = world.camera();
    // nlohmann::json turns a braced list of pairs that each start with a string into an object,
    // not an array of arrays.
    d["camera"] = {{"left", cam.left}, {"top", cam.top}, {"width", cam.width}, {"height", cam.height}};
    d["gui"] = {{"width", world.display().gui_width}, {"height", world.display().gui_height}};
    d["window"] = {{"width", world.display().window_width},
                   {"height", world.display().window_height},
                   {"fullscreen", world.display().fullscreen}};
    nlohmann::json globals = nlohmann::json::object();
    world.write_globals(globals);
    d["globals"] = std::move(globals);

    nlohmann::json instances = nlohmann::json::array();
    for (const auto& p : world.instances()) {
        // Dead instances can still be in the list and are left out. Inactive ones are kept and
        // told apart by "active".
        if (!p->alive()) continue;
        nlohmann::json j;
        j["id"] = p->id();
        j["type"] = p->type_name();
        j["x"] = p->x();
        j["y"] = p->y();
        j["depth"] = p->depth.value();
        j["active"] = p->active();
        // The box in the coordinates of the layer the instance sits in (GUI
        // widgets are placed in GUI pixels), so a script can press it.
        const Rect box = p->bbox();
        // An empty box becomes null, so a script can tell an instance with no area to press from
        // one with a real box.
        j["bbox"] = box.empty() ? nlohmann::json(nullptr)
                                : nlohmann::json::array({box.left, box.top, box.right, box.bottom});
        nlohmann::json fields = nlohmann::json::object();
        // The instance's own fields go into a nested object, so a field called "x" or "id" cannot
        // overwrite the common keys above.
        p->write_fields(fields);
        j["fields"] = std::move(fields);
        instances.push_back(std::move(j));
    }
    d["instances"] = std::move(instances);

    // Touch areas that stand for keys (a dialog's answers, the in-level
    // touch controls), in GUI pixels, so a script can press them too.
    nlohmann::json vkeys = nlohmann::json::array();
    // Position and size are turned into corners, the same left, top, right, bottom order as the
    // instance boxes: left 10 with width 30 gives a right edge of 40.
    for (const Input::VirtualKeyInfo& k : world.input().virtual_keys())
        vkeys.push_back({{"id", k.id},
                         {"code", k.code},
                         {"bbox", {k.left, k.top, k.left + k.width, k.top + k.height}}});
    d["virtual_keys"] = std::move(vkeys);

    nlohmann::json log = nlohmann::json::array();
    for (const LogLine& l : world.log().lines()) log.push_back({{"frame", l.frame}, {"text", l.text}});
    d["log"] = std::move(log);

    nlohmann::json sounds = nlohmann::json::array();
    // Calling an empty std::function throws, hence the test. The key is written either way, as an
    // empty array when there is no source.
    if (sources.sounds) sources.sounds(sounds);
    d["sounds"] = std::move(sounds);
    nlohmann::json messages = nlohmann::json::array();
    if (sources.messages) sources.messages(messages);
    d["messages"] = std::move(messages);

    // Without with_draw the "draw" key is absent, not empty.
    if (with_draw) d["draw"] = {{"world", draw_list_json(world, false)}, {"gui", draw_list_json(world, true)}};
    return d;
}

bool write_dump(const std::string& path, const nlohmann::json& dump, std::string& error) {
    // An indent of 1 spreads the JSON over many lines, which keeps text diffs of two dumps
    // readable. `error` is left untouched on success.
    if (write_file_atomic(path, dump.dump(1) + "\n")) return true;
    error = "cannot write dump " + path;
    return false;
}

}  // namespace engine
