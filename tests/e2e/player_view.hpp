// What a player sees of the game in a headless dump: where on the screen
// (in GUI coordinates, where pointers are given) an instance can be
// pressed, and where a grid cell shows under the camera.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace player_view {

// The size of the images the press points below are worked out from:
// palette entries are hit on one 16 x 16 cell centred on them, buttons are
// 40 x 40 from their top-left corner.
inline constexpr double kButtonSize = 40;

struct Point {
    double x = 0, y = 0;
};

inline Point world_to_gui(const nlohmann::json& dump, double wx, double wy) {
    const auto& cam = dump["camera"];
    const auto& gui = dump["gui"];
    return {(wx - cam["left"].get<double>()) * gui["width"].get<double>() / cam["width"].get<double>(),
            (wy - cam["top"].get<double>()) * gui["height"].get<double>() / cam["height"].get<double>()};
}

// The point a person would press on an instance: the middle of its hit
// box. World-layer instances (palette entries) are converted to GUI
// coordinates; GUI instances (buttons) are already in them. A dump that
// gives the instance's `bbox` is taken at its word.
inline Point press_point(const nlohmann::json& dump, const nlohmann::json& inst) {
    const bool gui_layer = inst["type"] == "moobutton";
    double cx, cy;
    if (inst.contains("bbox")) {
        // As {left, top, right, bottom} or [left, top, right, bottom].
        const auto& b = inst["bbox"];
        const bool named = b.is_object();
        const double l = named ? b["left"].get<double>() : b[0].get<double>();
        const double t = named ? b["top"].get<double>() : b[1].get<double>();
        const double r = named ? b["right"].get<double>() : b[2].get<double>();
        const double bt = named ? b["bottom"].get<double>() : b[3].get<double>();
        cx = (l + r) / 2;
        cy = (t + bt) / 2;
    } else if (gui_layer) {
        cx = inst["x"].get<double>() + kButtonSize / 2;
        cy = inst["y"].get<double>() + kButtonSize / 2;
    } else {
        cx = inst["x"].get<double>();
        cy = inst["y"].get<double>();
    }
    return gui_layer ? Point{cx, cy} : world_to_gui(dump, cx, cy);
}

// The first instance of a type whose field `key` has `value`, or null.
inline const nlohmann::json* find_instance(const nlohmann::json& dump, const std::string& type, const std::string& key,
                                           const nlohmann::json& value) {
    for (const auto& i : dump["instances"])
        if (i["type"] == type && i["fields"].contains(key) && i["fields"][key] == value) return &i;
    return nullptr;
}

}  // namespace player_view
