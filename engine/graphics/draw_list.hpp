// The per-frame draw list: the only way game code puts pixels on screen.
//
// Game code appends commands for the world layer (drawn under the camera) and
// the GUI layer (drawn over the port in GUI coordinates). Backends turn the
// lists into pixels; the headless runner keeps them so tests can read what the
// screen shows. Commands are plain data in drawing order.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/graphics/color.hpp"

namespace engine {

enum class Blend : std::uint8_t { normal, additive };
enum class HAlign : std::uint8_t { left, center, right };
enum class VAlign : std::uint8_t { top, middle, bottom };

// A command is plain, trivially copied data (a frame writes thousands of
// them): a text command's characters live in the list that holds it, and
// the command points at them.
struct DrawCmd {
    enum class Kind : std::uint8_t { sprite, stretched, tiled, rect, line, text };

    double x = 0, y = 0;            // position (sprite origin lands here); rect/line: first corner
    double x2 = 0, y2 = 0;          // rect/line: second corner; stretched: width and height
    double xscale = 1, yscale = 1;  // negative mirrors
    double angle = 0;               // degrees counter-clockwise, about the origin
    double alpha = 1;
    double width = 1;               // line width

    // tiled: the image repeats in both directions from (x, y) to cover the
    // rectangle below (world or GUI units of the layer)
    double cover_left = 0, cover_top = 0, cover_width = 0, cover_height = 0;

    int sprite = -1;   // sprite id in the catalogue (sprite, stretched, tiled)
    int frame = 0;     // frame index, wrapped into the sprite's frame count
    int font = -1;     // text
    Color color = kWhite;           // tint (multiply) or fill colour
    Kind kind = Kind::sprite;
    Blend blend = Blend::normal;
    bool outline = false;           // rect: outline only
    HAlign halign = HAlign::left;   // text
    VAlign valign = VAlign::top;

    // text: "#" breaks a line. Valid while the list holding the command
    // keeps it (until it is cleared).
    std::string_view text() const { return text_ ? std::string_view(*text_) : std::string_view(); }

private:
    friend class DrawList;
    const std::string* text_ = nullptr;
};


static_assert(std::is_trivially_copyable_v<DrawCmd>);

class DrawList {
public:
    DrawList() = default;
    // A copy holds its own texts, and its text commands point at them.
    DrawList(const DrawList& other);
    DrawList& operator=(const DrawList& other);
    DrawList(DrawList&&) = default;
    DrawList& operator=(DrawList&&) = default;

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

    // Texts keep their storage for the next frame's (their addresses stay
    // put while the list grows: a deque never moves what it holds).
    void clear() {
        cmds_.clear();
        texts_used_ = 0;
        blend_ = Blend::normal;
    }
    const std::vector<DrawCmd>& commands() const { return cmds_; }
    std::vector<DrawCmd>& commands() { return cmds_; }

private:
    DrawCmd& push(DrawCmd::Kind k);
    std::vector<DrawCmd> cmds_;
    std::deque<std::string> texts_;  // the first texts_used_ are the commands' texts, in order
    std::size_t texts_used_ = 0;
    Blend blend_ = Blend::normal;
};

}  // namespace engine
