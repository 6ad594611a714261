/*
 * Builds blocks, buttons and icon glyphs by stacking filled paths on a canvas, so the order of the
 * fills decides what shows. Block and button bodies go down as dark layers first, then a gradient
 * face, then a translucent highlight. The glyphs scale their offsets and thicknesses from s, so
 * one drawing serves any size. Cut-outs are painted over in a colour the caller supplies rather
 * than erased, so that colour has to match what lies behind the icon.
 */
#include "art_style.h"

#include <cmath>

namespace artgen::style {

// Insets are in sixteenths of the side and follow s through k, but radius is used as given, so a
// caller changing s must scale radius too.
void block_body(Canvas& c, float x, float y, float s, float radius) {
    const float k = s / 16.0f;
    // Dark rim, then the lit face shifted up-left so the rim reads as a bevel.
    c.fill(Path::round_rect(x + 0.2f * k, y + 0.2f * k, s - 0.4f * k, s - 0.4f * k, radius), kRim);
    // At s = 16 the face spans 0.9 to 15.1 across but 0.9 to 14.5 down, leaving 0.7 of rim at the
    // top and sides and 1.3 at the bottom.
    c.fill(Path::round_rect(x + 0.9f * k, y + 0.9f * k, s - 1.8f * k, s - 2.4f * k, radius - 0.6f * k),
           Paint::linear({x, y}, kWhite, {x, y + s}, kMid));
    c.fill(Path::round_rect(x + 2.0f * k, y + 1.5f * k, s - 4.0f * k, 1.1f * k, 0.55f * k), kWhite, 0.9f);
}

// The light copy goes first, moved down by depth, and the pop restores the position before the
// dark copy covers it; only a light lip stays clear below the groove.
void engraved(Canvas& c, const Path& p, float depth) {
    c.push(Xform::translate(0, depth));
    c.fill(p, kWhite, 0.9f);
    c.pop();
    c.fill(p, kRim, 0.8f);
}

// The shadow reaches 1.08 * r below the centre, so leave room there. The raised face leaves a rim
// of 0.10 * r at the top and 0.18 * r at the bottom.
void button_disc(Canvas& c, float cx, float cy, float r, Color face, Color rim) {
    c.fill(Path::circle(cx, cy + r * 0.08f, r), shade(rim, 0.8f));
    c.fill(Path::circle(cx, cy, r), rim);
    c.fill(Path::circle(cx, cy - r * 0.04f, r * 0.86f),
           Paint::linear({cx, cy - r}, shade(face, 1.25f), {cx, cy + r}, face));
    c.fill(Path::ellipse(cx, cy - r * 0.5f, r * 0.55f, r * 0.22f), kWhite, 0.35f);
}

void button_pill(Canvas& c, float x, float y, float w, float h, float r, Color face, Color rim) {
    // The shadow starts 0.06 * h lower and ends exactly at y + h, so unlike the disc the whole
    // pill stays inside its box.
    c.fill(Path::round_rect(x, y + h * 0.06f, w, h * 0.94f, r), shade(rim, 0.8f));
    c.fill(Path::round_rect(x, y, w, h * 0.94f, r), rim);
    // Taken from the shorter side so the rim is equally wide all round: a 100 x 50 pill gets 4.
    const float in = std::min(w, h) * 0.08f;
    c.fill(Path::round_rect(x + in, y + in, w - 2 * in, h * 0.94f - 2 * in, r - in),
           Paint::linear({x, y}, shade(face, 1.25f), {x, y + h}, face));
    c.fill(Path::round_rect(x + w * 0.15f, y + in * 1.6f, w * 0.7f, h * 0.16f, h * 0.08f), kWhite, 0.3f);
}

void icon_play(Canvas& c, float cx, float cy, float s, Color col) {
    const float r = s * 0.42f;
    std::vector<Vec2> tri{{cx - r * 0.55f, cy - r}, {cx + r, cy}, {cx - r * 0.55f, cy + r}};
    c.fill(Path::stroke(tri, s * 0.12f, true).append(Path::polygon(tri)), col);
}

void icon_pause(Canvas& c, float cx, float cy, float s, Color col) {
    const float bw = s * 0.22f, bh = s * 0.72f;
    c.fill(Path::round_rect(cx - s * 0.3f, cy - bh / 2, bw, bh, bw * 0.3f), col);
    c.fill(Path::round_rect(cx + s * 0.08f, cy - bh / 2, bw, bh, bw * 0.3f), col);
}

void icon_menu(Canvas& c, float cx, float cy, float s, Color col) {
    const float w = s * 0.7f, t = s * 0.14f;
    for (int i = -1; i <= 1; ++i)
        c.fill(Path::round_rect(cx - w / 2, cy + float(i) * s * 0.25f - t / 2, w, t, t / 2), col);
}

void icon_arrow_left(Canvas& c, float cx, float cy, float s, Color col) {
    const float t = s * 0.16f;
    c.fill(Path::stroke({{cx + s * 0.05f, cy - s * 0.32f}, {cx - s * 0.3f, cy}, {cx + s * 0.05f, cy + s * 0.32f}}, t)
               .append(Path::line({cx - s * 0.28f, cy}, {cx + s * 0.34f, cy}, t)),
           col);
}

void icon_restart(Canvas& c, float cx, float cy, float s, Color col) {
    const float r = s * 0.3f, t = s * 0.14f;
    c.fill(Path::arc(cx, cy, r, 110, 400, t), col);
    // Arrow head at the start of the arc.
    const float a = 110.0f * kPi / 180.0f;
    // Repeats the arc's radius and start angle, so change them together. Sine is subtracted
    // because y grows downward; the sweep from 110 to 400 leaves a 70 degree gap beside the head.
    const Vec2 p{cx + r * std::cos(a), cy - r * std::sin(a)};
    c.fill(Path::polygon({{p.x - s * 0.2f, p.y - s * 0.12f}, {p.x + s * 0.12f, p.y - s * 0.2f}, {p.x + s * 0.04f, p.y + s * 0.14f}}), col);
}

void icon_trash(Canvas& c, float cx, float cy, float s, Color col, Color bg) {
    const float w = s * 0.5f, h = s * 0.5f;
    c.fill(Path::polygon({{cx - w / 2, cy - h * 0.3f}, {cx + w / 2, cy - h * 0.3f}, {cx + w * 0.4f, cy + h * 0.7f}, {cx - w * 0.4f, cy + h * 0.7f}}), col);
    c.fill(Path::round_rect(cx - w * 0.65f, cy - h * 0.62f, w * 1.3f, s * 0.1f, s * 0.05f), col);
    c.fill(Path::round_rect(cx - w * 0.2f, cy - h * 0.8f, w * 0.4f, s * 0.12f, s * 0.04f), col);
    for (int i = -1; i <= 1; ++i)
        c.fill(Path::round_rect(cx + float(i) * w * 0.25f - s * 0.025f, cy - h * 0.12f, s * 0.05f, h * 0.65f, s * 0.025f), bg, 0.7f);
}

void icon_next(Canvas& c, float cx, float cy, float s, Color col) {
    const float r = s * 0.34f;
    std::vector<Vec2> tri{{cx - r * 0.9f, cy - r}, {cx + r * 0.55f, cy}, {cx - r * 0.9f, cy + r}};
    c.fill(Path::stroke(tri, s * 0.1f, true).append(Path::polygon(tri)), col);
    c.fill(Path::round_rect(cx + r * 0.6f, cy - r, s * 0.13f, 2 * r, s * 0.05f), col);
}

void icon_note(Canvas& c, float cx, float cy, float s, Color col) {
    const float t = s * 0.09f;
    c.fill(Path::ellipse(cx - s * 0.2f, cy + s * 0.22f, s * 0.13f, s * 0.1f), col);
    c.fill(Path::ellipse(cx + s * 0.2f, cy + s * 0.14f, s * 0.13f, s * 0.1f), col);
    // Both stems are 0.52 * s long and end at the centre height of their note heads; the right
    // pair sits 0.08 * s higher, which gives the beam its slant.
    c.fill(Path::rect(cx - s * 0.1f, cy - s * 0.3f, t, s * 0.52f), col);
    c.fill(Path::rect(cx + s * 0.3f - t, cy - s * 0.38f, t, s * 0.52f), col);
    c.fill(Path::polygon({{cx - s * 0.1f, cy - s * 0.3f}, {cx + s * 0.3f, cy - s * 0.38f}, {cx + s * 0.3f, cy - s * 0.24f}, {cx - s * 0.1f, cy - s * 0.16f}}), col);
}

void icon_speaker(Canvas& c, float cx, float cy, float s, Color col, bool waves) {
    const float x0 = cx - s * 0.32f;
    c.fill(Path::polygon({{x0, cy - s * 0.12f}, {x0 + s * 0.14f, cy - s * 0.12f}, {x0 + s * 0.34f, cy - s * 0.3f},
                          {x0 + s * 0.34f, cy + s * 0.3f}, {x0 + s * 0.14f, cy + s * 0.12f}, {x0, cy + s * 0.12f}}),
           col);
    if (waves) {
        c.fill(Path::arc(x0 + s * 0.36f, cy, s * 0.16f, -50, 50, s * 0.08f), col);
        c.fill(Path::arc(x0 + s * 0.36f, cy, s * 0.3f, -50, 50, s * 0.08f), col);
    }
}

void icon_slash(Canvas& c, float cx, float cy, float s, Color col, Color bg) {
    // The wider background line goes first and leaves a clear margin beside the slash, so call
    // this after drawing the glyph being crossed out.
    c.fill(Path::line({cx - s * 0.36f, cy - s * 0.36f}, {cx + s * 0.36f, cy + s * 0.36f}, s * 0.2f), bg);
    c.fill(Path::line({cx - s * 0.32f, cy - s * 0.32f}, {cx + s * 0.32f, cy + s * 0.32f}, s * 0.09f), col);
}

void icon_gear(Canvas& c, float cx, float cy, float s, Color col, Color hole) {
    Path teeth;
    for (int i = 0; i < 8; ++i) {
        const Path t = Path::round_rect(-s * 0.08f, -s * 0.38f, s * 0.16f, s * 0.2f, s * 0.03f);
        // The tooth is built around the origin, so it must rotate before it moves to the centre;
        // its inner end lies under the hub, which hides the joint.
        teeth.append(t.transformed(Xform::rotate_deg(45.0f * float(i)).then(Xform::translate(cx, cy))));
    }
    c.fill(teeth.append(Path::circle(cx, cy, s * 0.27f)), col);
    c.fill(Path::circle(cx, cy, s * 0.11f), hole);
}

void icon_star(Canvas& c, float cx, float cy, float s, Color col) {
    c.fill(Path::star(cx, cy, s * 0.45f, s * 0.2f, 5, 90), col);
}

void icon_hanger(Canvas& c, float cx, float cy, float s, Color col) {
    const float t = s * 0.08f;
    c.fill(Path::arc(cx, cy - s * 0.26f, s * 0.09f, -60, 200, t), col);
    c.fill(Path::stroke({{cx, cy - s * 0.17f}, {cx - s * 0.42f, cy + s * 0.2f}, {cx + s * 0.42f, cy + s * 0.2f}}, t, true), col);
}

}  // namespace artgen::style
