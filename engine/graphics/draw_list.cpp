/*
 * Records drawing calls as plain commands in order, stamping each with the blend mode in force at
 * the time. Text is the one payload kept outside the command: it goes into a pool of strings owned
 * by the list, and the command holds a pointer to its string. The pool is refilled from the front
 * after a clear or a copy, so old strings lend their storage to new text.
 */
#include "engine/graphics/draw_list.hpp"

namespace engine {

DrawList::DrawList(const DrawList& other) { *this = other; }

DrawList& DrawList::operator=(const DrawList& other) {
    if (this == &other) return *this;
    cmds_ = other.cmds_;
    blend_ = other.blend_;
    // Refilling starts at the first pooled string, so this list's earlier texts are overwritten
    // and their storage reused.
    texts_used_ = 0;
    for (DrawCmd& c : cmds_) {
        // The copied commands still point into the other list's pool. Each text is copied into
        // this list and its pointer redirected, otherwise it would dangle once the other list is
        // cleared or destroyed.
        if (!c.text_) continue;
        if (texts_used_ == texts_.size()) texts_.emplace_back();
        std::string& kept = texts_[texts_used_++];
        kept = *c.text_;
        c.text_ = &kept;
    }
    return *this;
}

// The returned reference lasts only until the next append, which may reallocate the vector, so
// callers fill the command in at once.
DrawCmd& DrawList::push(DrawCmd::Kind k) {
    DrawCmd& c = cmds_.emplace_back();
    c.kind = k;
    c.blend = blend_;
    return c;
}

void DrawList::sprite(int sprite, int frame, double x, double y, double xscale, double yscale, double angle,
                      Color tint, double alpha) {
    // Filled in whole before it is stored: the commonest command, and one
    // copy costs less than storing the defaults and then the values.
    DrawCmd c;
    c.kind = DrawCmd::Kind::sprite, c.blend = blend_;
    c.sprite = sprite, c.frame = frame, c.x = x, c.y = y, c.xscale = xscale, c.yscale = yscale;
    c.angle = angle, c.color = tint, c.alpha = alpha;
    cmds_.push_back(c);
}

void DrawList::stretched(int sprite, int frame, double x, double y, double w, double h, Color tint, double alpha) {
    DrawCmd& c = push(DrawCmd::Kind::stretched);
    // The second corner's fields carry the width and height here, not a position.
    c.sprite = sprite, c.frame = frame, c.x = x, c.y = y, c.x2 = w, c.y2 = h, c.color = tint, c.alpha = alpha;
}

void DrawList::tiled(int sprite, int frame, double x, double y, double xscale, double yscale, Color tint,
                     double alpha, double cover_left, double cover_top, double cover_width, double cover_height) {
    DrawCmd& c = push(DrawCmd::Kind::tiled);
    c.sprite = sprite, c.frame = frame, c.x = x, c.y = y, c.xscale = xscale, c.yscale = yscale;
    c.color = tint, c.alpha = alpha;
    c.cover_left = cover_left, c.cover_top = cover_top, c.cover_width = cover_width, c.cover_height = cover_height;
}

void DrawList::rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) {
    DrawCmd& c = push(DrawCmd::Kind::rect);
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2, c.color = color, c.alpha = alpha, c.outline = outline;
}

void DrawList::line(double x1, double y1, double x2, double y2, Color color, double alpha, double width) {
    DrawCmd c;  // as in sprite(): particles draw thousands of these
    c.kind = DrawCmd::Kind::line, c.blend = blend_;
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2, c.color = color, c.alpha = alpha, c.width = width;
    cmds_.push_back(c);
}

void DrawList::text(int font, double x, double y, std::string text, Color color, double alpha, HAlign h, VAlign v,
                    double xscale, double yscale) {
    DrawCmd& c = push(DrawCmd::Kind::text);
    // Growing the pool leaves cmds_ alone, so c stays valid, and adding at a deque's end leaves
    // the strings that earlier commands point at in place.
    if (texts_used_ == texts_.size()) texts_.emplace_back();
    std::string& kept = texts_[texts_used_++];
    kept = std::move(text);
    c.text_ = &kept;
    c.font = font, c.x = x, c.y = y, c.color = color, c.alpha = alpha;
    c.halign = h, c.valign = v, c.xscale = xscale, c.yscale = yscale;
}

}  // namespace engine
