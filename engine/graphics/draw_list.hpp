// The per-frame draw list: the only way game code puts pixels on screen.
//
// Game code appends commands for the world layer (drawn under the camera) and
// the GUI layer (drawn over the port in GUI coordinates). Backends turn the
// lists into pixels; the headless runner keeps them so tests can read what the
// screen shows. Commands are plain data in drawing order.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/color.hpp"

namespace engine {

enum class Blend { normal, additive };
enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct DrawCmd {
    enum class Kind { sprite, stretched, tiled, rect, line, text };
    Kind kind = Kind::sprite;

    int sprite = -1;   // sprite id in the catalogue (sprite, stretched, tiled)
    int frame = 0;     // frame index, wrapped into the sprite's frame count
    double x = 0, y = 0;            // position (sprite origin lands here); rect/line: first corner
    double x2 = 0, y2 = 0;          // rect/line: second corner; stretched: width and height
    double xscale = 1, yscale = 1;  // negative mirrors
    double angle = 0;               // degrees counter-clockwise, about the origin
    Color color = kWhite;           // tint (multiply) or fill colour
    double alpha = 1;
    Blend blend = Blend::normal;
    bool outline = false;           // rect: outline only
    double width = 1;               // line width

    // tiled: the image repeats in both directions from (x, y) to cover the
    // rectangle below (world or GUI units of the layer)
    double cover_left = 0, cover_top = 0, cover_width = 0, cover_height = 0;

    // text
    int font = -1;
    std::string text;  // "#" breaks a line
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
};

class DrawList {
public:
    void sprite(int sprite, int frame, double x, double y, double xscale = 1, double yscale = 1,
                double angle = 0, Color tint = kWhite, double alpha = 1);
    void stretched(int sprite, int frame, double x, double y, double w, double h, Color tint = kWhite,
                   double alpha = 1);
    void tiled(int sprite, int frame, double x, double y, double xscale, double yscale, Color tint,
               double alpha, double cover_left, double cover_top, double cover_width, double cover_height);
    void rect(double x1, double y1, double x2, double y2, Color color, double alpha = 1, bool outline = false);
    void line(double x1, double y1, double x2, double y2, Color color, double alpha = 1, double width = 1);
    void text(int font, double x, double y, std::string text, Color color = kBlack, double alpha = 1,
              HAlign h = HAlign::left, VAlign v = VAlign::top, double xscale = 1, double yscale = 1);

    // Every command appended afterwards uses this blend mode, until changed.
    void set_blend(Blend b) { blend_ = b; }
    Blend blend() const { return blend_; }

    void clear() {
        cmds_.clear();
        blend_ = Blend::normal;
    }
    const std::vector<DrawCmd>& commands() const { return cmds_; }
    std::vector<DrawCmd>& commands() { return cmds_; }

private:
    DrawCmd& push(DrawCmd::Kind k);
    std::vector<DrawCmd> cmds_;
    Blend blend_ = Blend::normal;
};

}  // namespace engine
