// Block images "ssblock001" to "ssblock028" and the cell masks. Blocks are
// light neutral shapes that the theme tints; lava, acid and the start block
// carry their own colours because the game never tints them.
#include <algorithm>
#include <cmath>
#include <string>

#include "art_player.h"
#include "art_style.h"
#include "sprite_set.h"

namespace artgen {

using namespace style;

namespace {

// Common start for a block image: one 16x16 cell with its origin in the middle and a box over the
// whole cell, corners inclusive. Callers whose shape is smaller replace the box or clear it
// afterwards.
Sprite& block(SpriteSet& set, const std::string& code) {
    Sprite& s = set.make("ssblock" + code, 16, 16, 8, 8);
    s.bbox = std::array<int, 4>{0, 0, 15, 15};
    return s;
}

// Draws `fn` rotated by `deg` about the cell centre.
template <class F>
void rotated(Canvas& c, float deg, F fn) {
    // Moves the cell centre to the origin, turns, and moves back, so fn can draw in plain cell
    // coordinates. The push and pop are a pair: whatever fn pushes itself it must also pop, or
    // later drawing keeps the wrong transform.
    c.push(Xform::translate(-8, -8).then(Xform::rotate_deg(deg)).then(Xform::translate(8, 8)));
    fn();
    c.pop();
}

void plain_blocks(SpriteSet& set) {
    Sprite& s = block(set, "001");
    s.precise = true;
    s.notes = "Plain block; 4 variants, the game picks a random frame. Its mask is the full 16x16 cell "
              "and serves every block that collides as a whole cell.";
    // The four frames share one body and differ in the engraved motif alone, so the order of the
    // cases carries no meaning for play.
    for (int f = 0; f < 4; ++f) {
        Canvas& c = s.add_frame();
        block_body(c);
        switch (f) {
            case 0: engraved(c, Path::round_rect(5, 5, 6, 5.5f, 1.2f)); break;
            case 1:
                // The remainder picks the column and the whole division the row, giving dots at
                // (5, 5), (11, 5), (5, 10.5) and (11, 10.5).
                for (int i = 0; i < 4; ++i)
                    engraved(c, Path::circle(5.0f + float(i % 2) * 6.0f, 5.0f + float(i / 2) * 5.5f, 0.9f));
                break;
            case 2: engraved(c, Path::line({4.5f, 10.5f}, {11.5f, 4.5f}, 1.0f)); break;
            case 3: engraved(c, Path::ring(8, 7.6f, 2.8f, 1.8f)); break;
        }
    }
    s.masks.push_back(box_mask(16, 16, 0, 0, 15, 15));

    Sprite& cr = block(set, "002");
    cr.precise = true;
    cr.notes = "Crumbling floor; frames 0-4 crack apart once stood on (the game plays them at 0.08). "
               "Mask ssblock002: the full cell in every frame.";
    // Frame by frame the cracks spread, then corners break off and drop.
    const std::vector<Vec2> cracks[3] = {{{4.5f, 1.5f}, {6, 4.5f}, {5, 7.5f}},
                                         {{11, 8.5f}, {12.5f, 11}, {11.5f, 14.5f}},
                                         {{9, 1.5f}, {10.5f, 4}, {13.5f, 5.5f}}};
    for (int f = 0; f < 5; ++f) {
        Canvas& c = cr.add_frame();
        // The block is put together on a canvas of its own, because pieces are cut from it and
        // moved before the result is copied into the frame.
        Canvas body(16, 16, 4);
        block_body(body);
        // Brick courses engraved into the face.
        engraved(body, Path::rect(1.2f, 7.6f, 13.6f, 0.6f));
        // One upright joint above the course line and two below it, set off from the first, make
        // the brick pattern.
        engraved(body, Path::rect(7.7f, 1.5f, 0.6f, 6.1f));
        engraved(body, Path::rect(4.2f, 8.2f, 0.6f, 6.2f));
        engraved(body, Path::rect(11.2f, 8.2f, 0.6f, 6.2f));
        // Frame 0 is whole, frame 1 has one crack, frame 2 two, and frames 3 and 4 all three. The
        // minimum keeps the index within the three cracks there are.
        for (int k = 0; k < std::min(f, 3); ++k) body.fill(Path::stroke(cracks[k], 0.55f), kInk, 0.8f);
        if (f >= 3) {
            const Path chunk = Path::polygon({{11.5f, 8.2f}, {16, 8.2f}, {16, 16}, {12, 16}});
            // The copy has to be taken before the chunk is erased from the body. Clipped to the
            // chunk, it is then laid back half a unit to the right and lower by 1 in frame 3 and
            // by 2 in frame 4.
            Canvas piece = body;
            piece.clip(chunk);
            body.erase(chunk);
            body.blit(piece, 0.5f, float(f - 2) * 1.0f);
        }
        if (f >= 4) body.erase(Path::polygon({{0, 12}, {3.5f, 10}, {4.5f, 16}, {0, 16}}));
        c.blit(body, 0, 0);
    }
    // The mask stays a full cell although the later frames lose their corners, so what can be
    // stood on does not follow the picture.
    cr.masks.push_back(box_mask(16, 16, 0, 0, 15, 15));

    Sprite& ow = block(set, "003");
    // Replaces the full-cell box from block() with the top strip. It covers the same rows as the
    // mask made in add_blocks, so the two should change together.
    ow.bbox = std::array<int, 4>{0, 0, 15, 3};
    ow.speed = 0.3f;
    ow.notes = "One-way platform: a ledge on the top strip with rising chevrons, 8-frame loop. "
               "Its mask while running is ssblock003mask (rows 0-3).";
    for (int f = 0; f < 8; ++f) {
        Canvas& c = ow.add_frame();
        for (int k = 0; k < 2; ++k) {
            // Two chevrons five units apart climb 1.25 a frame. Eight frames make 10, exactly the
            // wrap length, so the last frame leads into the first without a jump. In frame 0 they
            // are at y = 15 and y = 10.
            const float y = 15.0f - std::fmod(float(f) * 1.25f + float(k) * 5.0f, 10.0f);
            // Fades a chevron out as it nears the ledge, which hides its return to the bottom. The
            // opacity is 0.7 from y = 11 down, 0.35 at y = 8 and about 0.15 at y = 6.25, the
            // highest place reached.
            const float a = std::clamp((y - 5.0f) / 6.0f, 0.0f, 1.0f) * 0.7f;
            c.fill(Path::stroke({{5, y + 2}, {8, y}, {11, y + 2}}, 1.0f), kRim, a);
        }
        c.fill(Path::round_rect(0.2f, 0.2f, 15.6f, 4.0f, 1.8f), kRim);
        c.fill(Path::round_rect(0.8f, 0.7f, 14.4f, 2.6f, 1.3f), Paint::linear({0, 0}, kWhite, {0, 4}, kMid));
        for (int i = 0; i < 3; ++i) c.fill(Path::circle(4.0f + float(i) * 4.0f, 2.2f, 0.5f), kRim);
    }

    Sprite& bd = block(set, "021");
    bd.notes = "Boundary block: warning stripes; touching it ends the attempt.";
    {
        Canvas& c = bd.add_frame();
        c.fill(Path::round_rect(0.2f, 0.2f, 15.6f, 15.6f, 2.0f), kRim);
        Path stripes;
        // Each stripe is 3 wide, repeats every 6 and leans 16 to the right on its way up. The
        // count starts below zero because stripes that begin left of the cell still cross its
        // upper part: the one at x = -12 meets the top edge from 4 to 7.
        for (int i = -2; i < 5; ++i) {
            const float x = float(i) * 6.0f;
            stripes.add({{x, 16}, {x + 3, 16}, {x + 19, 0}, {x + 16, 0}});
        }
        c.fill(Path::round_rect(1, 1, 14, 14, 1.4f), kDeep);
        // The stripes are erased from a separate light layer, so the dark square already on the
        // frame shows through them. Erasing on the frame itself would cut through the dark square
        // too.
        Canvas band(16, 16, 4);
        band.fill(Path::round_rect(1, 1, 14, 14, 1.4f), Paint::linear({0, 0}, kWhite, {0, 16}, kMid));
        band.erase(stripes);
        c.blit(band, 0, 0);
    }

    Sprite& vw = block(set, "022");
    vw.notes = "Vanishing wall: a dashed, hollow-looking block that pressure switches remove.";
    {
        Canvas& c = vw.add_frame();
        c.fill(Path::round_rect(0.3f, 0.3f, 15.4f, 15.4f, 2.5f), kLight, 0.55f);
        std::vector<Vec2> edge;
        Path dashes;
        // Sixteen dashes make four to a side. Each begins at a quarter of a side and fills 55% of
        // that quarter, so none has to bend round a corner.
        for (int i = 0; i < 16; ++i) {
            const float t0 = float(i) / 16.0f, t1 = t0 + 0.55f / 16.0f;
            // Turns a position from 0 to 1 into a point on the square's edge, clockwise from the
            // top left. The whole part of t * 4 picks the side and the rest the distance along it:
            // t = 0.25 gives side 1 at its start, the corner (14.7, 1.3).
            auto at = [](float t) {
                const float p = t * 4.0f;
                const int side = int(p) % 4;
                const float u = p - float(int(p));
                const float lo = 1.3f, hi = 14.7f, span = hi - lo;
                switch (side) {
                    case 0: return Vec2{lo + span * u, lo};
                    case 1: return Vec2{hi, lo + span * u};
                    case 2: return Vec2{hi - span * u, hi};
                    default: return Vec2{lo, hi - span * u};
                }
            };
            dashes.append(Path::line(at(t0), at(t1), 1.2f));
        }
        c.fill(dashes, kDeep);
        c.fill(Path::round_rect(4.5f, 4.5f, 7, 7, 1.5f), kWhite, 0.8f);
        engraved(c, Path::round_rect(5.5f, 5.5f, 5, 5, 1.0f));
    }

    // Toggle blocks: 026 open at the start (a ring), 027 closed (a square);
    // the game draws whichever is open at 40% opacity.
    const char* codes[2] = {"026", "027"};
    for (int k = 0; k < 2; ++k) {
        Sprite& t = block(set, codes[k]);
        t.notes = k == 0 ? "Toggle block open at the start of each attempt (ring motif)."
                         : "Toggle block closed at the start of each attempt (square motif).";
        Canvas& c = t.add_frame();
        block_body(c);
        c.fill(Path::round_rect(2.5f, 2.5f, 11, 10.5f, 1.5f), kRim, 0.5f);
        c.fill(Path::round_rect(3.2f, 3.2f, 9.6f, 9.1f, 1.2f), kLight);
        // The two codes share everything drawn so far, so this motif is what tells them apart on
        // screen.
        if (k == 0)
            c.fill(Path::ring(8, 7.75f, 3.2f, 1.9f), kDeep);
        else
            c.fill(Path::rect(5.2f, 5.0f, 5.6f, 5.5f).hole(Path::rect(6.5f, 6.3f, 3.0f, 2.9f).contours[0]), kDeep);
    }
}

void switch_blocks(SpriteSet& set) {
    Sprite& ps = block(set, "023");
    ps.precise = true;
    // Clears the full-cell box set by block(), which would not fit a plate and button that fill
    // just the lower part of the cell.
    ps.bbox.reset();
    ps.notes = "Pressure switch: frame 0 raised, frame 1 pressed. Precise mask: the plate and button.";
    for (int f = 0; f < 2; ++f) {
        Canvas& c = ps.add_frame();
        // The button's lower edge stays at y = 14 and its top alone moves, so it is 5 high when
        // raised and 2.5 when pressed. The base plate is drawn after it and covers the lower end,
        // so the button seems to sink in.
        const float top = f == 0 ? 9.0f : 11.5f;
        c.fill(Path::round_rect(3.5f, top, 9, 14.0f - top, 1.5f), kRim);
        c.fill(Path::round_rect(4.2f, top + 0.5f, 7.6f, 13.0f - top - 0.5f, 1.1f), Paint::linear({0, top}, kWhite, {0, 13}, kMid));
        c.fill(Path::round_rect(0.5f, 13, 15, 3, 1.2f), kDeep);
        c.fill(Path::round_rect(1.2f, 13.4f, 13.6f, 1.2f, 0.6f), kRim);
    }

    Sprite& ts = block(set, "025");
    ts.precise = true;
    ts.bbox.reset();
    ts.notes = "Toggle switch: frame 0 lever left, frame 1 lever right. Precise mask: base and lever.";
    for (int f = 0; f < 2; ++f) {
        Canvas& c = ts.add_frame();
        // The angles lie 35 degrees either side of upright, so the two positions mirror each
        // other. The sine is subtracted because y grows downwards: the knob lands near (4.0, 6.3)
        // in frame 0 and (12.0, 6.3) in frame 1.
        const float ang = f == 0 ? 125.0f : 55.0f;
        const float a = ang * kPi / 180.0f;
        const Vec2 knob{8 + 7.0f * std::cos(a), 12 - 7.0f * std::sin(a)};
        // The lever goes down before the dome, which then hides the end it pivots on.
        c.fill(Path::line({8, 12}, knob, 1.4f), kDeep);
        c.fill(Path::circle(knob.x, knob.y, 2.0f), kRim);
        c.fill(Path::circle(knob.x - 0.3f, knob.y - 0.3f, 1.5f), Paint::radial({knob.x - 0.8f, knob.y - 0.8f}, 2.0f, kWhite, kMid));
        c.fill(Path::pie(8, 14, 6, 0, 180), kRim);
        c.fill(Path::pie(8, 14, 5, 0, 180), Paint::linear({0, 9}, kWhite, {0, 14}, kMid));
        c.fill(Path::round_rect(0.5f, 13.5f, 15, 2.5f, 1.0f), kDeep);
        c.fill(Path::circle(f == 0 ? 5.0f : 11.0f, 11.8f, 0.8f), kWhite);
    }

    Sprite& tm = block(set, "028");
    tm.speed = 0.05f;
    tm.notes = "Tutorial target marker: a pulsing target ring, 4-frame loop.";
    for (int f = 0; f < 4; ++f) {
        Canvas& c = tm.add_frame();
        // From frame 0 to frame 3 the outer ring shrinks from 7.6 to 7.0 and fades from full to
        // 0.625, while the dot in the middle grows from 1.8 to about 2.2. Both radii of the ring
        // lose the same amount, so its width stays 1.1.
        const float p = float(f) / 4.0f;
        c.fill(Path::ring(8, 8, 7.6f - p * 0.8f, 6.5f - p * 0.8f), kRim, 1.0f - p * 0.5f);
        c.fill(Path::ring(8, 8, 4.8f, 3.6f), kDeep);
        c.fill(Path::circle(8, 8, 1.8f + p * 0.5f), kDeep);
        c.fill(Path::circle(7.6f, 7.5f, 0.6f), kWhite, 0.8f);
    }

    Sprite& pm = block(set, "020");
    pm.tint = Tint::None;
    pm.notes = "Place-mode marker: dashed outline with a plus, drawn at half opacity while idle.";
    {
        Canvas& c = pm.add_frame();
        Path dashes;
        // The sides run top, right, bottom, left, so even ones have level dashes and odd ones
        // upright dashes. Each side has three, starting at 2.5, 6.5 and 10.5 and 2.5 long, which
        // leaves gaps of 1.5.
        for (int side = 0; side < 4; ++side)
            for (int i = 0; i < 3; ++i) {
                const float a = 2.5f + float(i) * 4.0f;
                const Vec2 p0 = side == 0 ? Vec2{a, 1.2f} : side == 1 ? Vec2{14.8f, a} : side == 2 ? Vec2{a, 14.8f} : Vec2{1.2f, a};
                const Vec2 p1 = side % 2 == 0 ? Vec2{p0.x + 2.5f, p0.y} : Vec2{p0.x, p0.y + 2.5f};
                dashes.append(Path::line(p0, p1, 1.3f));
            }
        c.fill(dashes, kTeal);
        c.fill(Path::line({8, 5}, {8, 11}, 1.6f).append(Path::line({5, 8}, {11, 8}, 1.6f)), kTeal);
        // This comes last so that the dark edge goes round both the dashes and the plus.
        c.outline(kInk.with_alpha(0.6f), 0.3f);
    }
}

void mechanism_blocks(SpriteSet& set) {
    // Dart shooters: one drawing, turned to face each firing direction.
    const char* codes[4] = {"004", "005", "006", "007"};
    // The drawing faces right and is turned by 90 degrees for each step of d. Positive angles turn
    // it anticlockwise on screen, so the codes run right, up, left, down, and their order in the
    // array must keep to that.
    for (int d = 0; d < 4; ++d) {
        Sprite& s = block(set, codes[d]);
        s.notes = "Dart shooter facing " + std::string(d == 0 ? "right" : d == 1 ? "up" : d == 2 ? "left" : "down") +
                  "; frames 1-4 are the firing recoil (played at 0.2 per shot), frame 0 at rest.";
        for (int f = 0; f < 5; ++f) {
            Canvas& c = s.add_frame();
            // The body is drawn outside the rotation, so its shading stays the same way up for all
            // four directions.
            block_body(c);
            // The barrel jumps back by 1.2 in the first firing frame and creeps forward through
            // 0.8, 0.4 and 0.1. Its mouth is at x = 15.8 at rest and at 14.6 at the height of the
            // recoil.
            const float recoil = f == 0 ? 0.0f : (f == 1 ? 1.2f : f == 2 ? 0.8f : f == 3 ? 0.4f : 0.1f);
            rotated(c, float(d) * 90.0f, [&] {
                c.fill(Path::round_rect(8.5f - recoil, 4.5f, 7.3f, 7, 1.5f), kRim);
                c.fill(Path::round_rect(9.0f - recoil, 5.2f, 6.4f, 5.6f, 1.1f), Paint::linear({0, 5}, kWhite, {0, 11}, kMid));
                c.fill(Path::circle(13.2f - recoil, 8, 1.9f), kInk);
                c.fill(Path::circle(5, 8, 2.2f), kRim);
                c.fill(Path::circle(5, 8, 1.2f), kWhite);
                // The flash lasts two frames and shrinks in the second. It leaves out the recoil,
                // so it stays at the cell's edge while the barrel moves back.
                if (f == 1 || f == 2) c.fill(Path::circle(15.0f, 8, f == 1 ? 2.2f : 1.3f), kWhite, 0.9f);
            });
        }
    }

    Sprite& saw = block(set, "010");
    saw.notes = "Saw arm (palette and editor icon); in play the game draws the plain block for it.";
    {
        Canvas& c = saw.add_frame();
        block_body(c);
        c.fill(Path::star(8, 7.6f, 5.5f, 3.8f, 10, 0), kDeep);
        c.fill(Path::circle(8, 7.6f, 3.3f), kWhite);
        c.fill(Path::circle(8, 7.6f, 1.2f), kDeep);
    }

    Sprite& bp = block(set, "011");
    bp.notes = "Bounce pad: frame 0 at rest, frames 1-5 play once after a bounce (0.15 per frame).";
    // At rest the spring stands tall enough to show its coils: squeezed
    // flat it read as a post between two plates, which players took for a
    // platform, not a pad.
    const float pad_y[6] = {4.0f, 8.0f, 1.6f, 2.8f, 5.0f, 4.4f};
    // The pad's height comes from pad_y, where smaller is higher. It is squeezed down to 8, flies
    // up to 1.6, past its rest height of 4, and then swings by 2.8, 5.0 and 4.4 back towards rest.
    for (int f = 0; f < 6; ++f) {
        Canvas& c = bp.add_frame();
        const float top = pad_y[f];
        c.fill(Path::round_rect(1, 12.5f, 14, 3.5f, 1.2f), kRim);
        c.fill(Path::round_rect(1.6f, 12.9f, 12.8f, 2.2f, 0.8f), Paint::linear({0, 12}, kWhite, {0, 15}, kMid));
        // Zig-zag spring between base and pad.
        std::vector<Vec2> zig;
        const int turns = 3;
        // Seven points alternate between x = 4 and x = 12 and are spread evenly from the base to
        // just inside the pad. The number of coils is fixed, so the spring closes up as the pad
        // sinks: the points are about 1.1 apart at rest and 0.4 in frame 1.
        for (int i = 0; i <= turns * 2; ++i) {
            const float t = float(i) / float(turns * 2);
            zig.push_back({i % 2 ? 12.0f : 4.0f, 12.5f + (top + 2.0f - 12.5f) * t});
        }
        c.fill(Path::stroke(zig, 1.3f), kDeep);
        // The pad is drawn after the spring because the last point lies at top + 2, within the
        // pad's height, where the end should not show.
        c.fill(Path::round_rect(0.5f, top, 15, 2.8f, 1.4f), kRim);
        c.fill(Path::round_rect(1.1f, top + 0.4f, 13.8f, 1.7f, 0.85f), Paint::linear({0, top}, kWhite, {0, top + 3}, kMid));
        c.fill(Path::round_rect(3, top + 0.6f, 10, 0.6f, 0.3f), kWhite, 0.9f);
    }

    Sprite& tu = block(set, "018");
    tu.speed = 0.1f;
    tu.notes = "Laser turret base, 4-frame glow loop; the rotating head is sslaserturret and the "
               "beam ssbeam (same frame count, drawn at the turret's frame).";
    // As the note says, the beam is drawn at the turret's frame number, so a change to this count
    // has to be made in the beam's sprite as well.
    for (int f = 0; f < 4; ++f) {
        Canvas& c = tu.add_frame();
        block_body(c);
        c.fill(Path::regular(8, 7.7f, 6.2f, 8, 22.5f), kRim);
        c.fill(Path::regular(8, 7.7f, 5.4f, 8, 22.5f), kLight);
        const float glow = 0.4f + 0.2f * float(f % 2 == 0 ? f / 2 : 3 - f);
        c.fill(Path::circle(8, 7.7f, 3.2f), kDeep);
        c.fill(Path::circle(8, 7.7f, 2.2f), kWhite, glow + 0.3f);
    }

    // Pistons: only the palette/editor icons live here; the game draws sspiston.
    for (const char* code : {"019", "024"}) {
        Sprite& p = block(set, code);
        p.notes = "Piston (palette and editor icon); in the level the game draws sspiston.";
        Canvas& c = p.add_frame();
        block_body(c, 0, 0, 16, 2.5f);
        c.fill(Path::rect(6.5f, 8, 3, 5), kDeep);
        c.fill(Path::round_rect(2.5f, 11.5f, 11, 3.5f, 1.0f), kRim);
        c.fill(Path::round_rect(3, 11.9f, 10, 2.4f, 0.8f), kWhite);
        c.fill(Path::polygon({{5.5f, 3}, {10.5f, 3}, {8, 6.5f}}), kDeep);
        // A dot in the corner is the one difference between the two icons. The code is wrapped in
        // a string because comparing two character pointers would compare addresses, not text.
        if (std::string(code) == "024") c.fill(Path::circle(3.5f, 3.5f, 1.0f), kDeep);
    }
}

void spikes(SpriteSet& set) {
    // 012 points up; 013, 014 and 015 are the same spikes turned to point down,
    // right and left, so hazards can line ceilings and walls.
    const struct { const char* code; float deg; const char* dir; } kinds[4] = {
        {"012", 0, "up"}, {"013", 180, "down"}, {"014", -90, "right"}, {"015", 90, "left"}};
    for (const auto& k : kinds) {
        // Made directly and not through block(), so no full-cell box is set; the collision shape
        // is meant to be the spikes themselves.
        Sprite& s = set.make(std::string("ssblock") + k.code, 16, 16, 8, 8);
        s.precise = true;
        s.speed = 0.15f;
        s.notes = std::string("Spikes pointing ") + k.dir + "; 6-frame glint loop. Precise mask: the spikes.";
        for (int f = 0; f < 6; ++f) {
            Canvas& c = s.add_frame();
            rotated(c, k.deg, [&] {
                c.fill(Path::round_rect(0.3f, 12.5f, 15.4f, 3.3f, 1.2f), kRim);
                c.fill(Path::round_rect(0.9f, 12.9f, 14.2f, 1.9f, 0.8f), kMid);
                // The spikes stand at x = 2.9, 8 and 13.1. Each is 5.2 wide at the foot, so
                // neighbours overlap by 0.1 and the row shows no gap.
                for (int i = 0; i < 3; ++i) {
                    const float x = 2.9f + float(i) * 5.1f;
                    // The dark triangle is the outline. A white left half and a greyer right half,
                    // both a little smaller, are laid over it so that the spike seems to have a
                    // ridge.
                    c.fill(Path::polygon({{x - 2.6f, 13.2f}, {x, 3.0f}, {x + 2.6f, 13.2f}}), kDeep);
                    c.fill(Path::polygon({{x - 2.0f, 12.9f}, {x, 4.4f}, {x, 12.9f}}), kWhite);
                    c.fill(Path::polygon({{x, 4.4f}, {x + 2.0f, 12.9f}, {x, 12.9f}}), kMid);
                    // A glint runs along the row of spikes.
                    const float g = float(f) - float(i) * 1.5f;
                    // Each spike starts its glint one and a half frames after the one before and
                    // keeps it for less than two. The first shines in frames 0 and 1, the second
                    // in 2 and 3, the third in 3 and 4. Frame 5 has none, a short pause before the
                    // loop begins again.
                    if (g >= 0 && g < 2) c.fill(Path::star(x - 0.3f, 5.5f + g * 2.0f, 1.6f, 0.4f, 4, 0), kWhite);
                }
            });
        }
    }
}

void door_and_start(SpriteSet& set) {
    Sprite& d = block(set, "016");
    d.notes = "Door: frame 0 closed, frames 1-3 open (played at 0.1, stays on frame 3). The open "
              "doorway is transparent so the colour-cycling ssdoorbacking shows through.";
    for (int f = 0; f < 4; ++f) {
        Canvas& c = d.add_frame();
        // Arched frame.
        std::vector<Vec2> outer{{0.5f, 16}, {0.5f, 7}};
        // Walks the arch from left to right in 16 steps, from (0.5, 7) over the crown at (8, 0.5)
        // to (15.5, 7), to join the two straight jambs. The inner outline below is traced in the
        // same direction with its own centre and radii.
        for (int i = 0; i <= 16; ++i) {
            const float a = kPi - kPi * float(i) / 16.0f;
            outer.push_back({8 + 7.5f * std::cos(a), 7 - 6.5f * std::sin(a)});
        }
        outer.push_back({15.5f, 16});
        std::vector<Vec2> inner{{3, 16}, {3, 7.5f}};
        for (int i = 0; i <= 16; ++i) {
            const float a = kPi - kPi * float(i) / 16.0f;
            inner.push_back({8 + 5 * std::cos(a), 7.5f - 4.3f * std::sin(a)});
        }
        inner.push_back({13, 16});
        // The doorway is a hole in this fill, so it stays transparent until the panels are laid in
        // it.
        c.fill(Path().add(outer).hole(inner), Paint::linear({0, 0}, kWhite, {0, 16}, kMid));
        c.fill(Path::stroke(outer, 0.5f), kRim);
        c.fill(Path::stroke(inner, 0.5f), kRim);
        // Two panels slide apart as the door opens.
        const float open = float(f) / 3.0f;
        // Each panel is 5 wide when closed, so the two meet at x = 8. They narrow to about 3.3 and
        // 1.7, and in frame 3 to nothing.
        const float pw = 5.0f * (1.0f - open);
        // Without this test the fully open door would still get the two edge lines, which are
        // drawn even for a panel of no width.
        if (pw > 0.05f) {
            // The panels have their own canvas, so clipping them to the doorway leaves the arch
            // already on the frame untouched.
            Canvas panels(16, 16, 4);
            panels.fill(Path::rect(3, 3, pw, 13), Paint::linear({0, 3}, kLight, {0, 16}, kRim));
            panels.fill(Path::rect(13 - pw, 3, pw, 13), Paint::linear({0, 3}, kLight, {0, 16}, kRim));
            panels.fill(Path::line({3 + pw, 3}, {3 + pw, 16}, 0.5f), kDeep);
            panels.fill(Path::line({13 - pw, 3}, {13 - pw, 16}, 0.5f), kDeep);
            if (f == 0) panels.fill(Path::circle(6.6f, 11, 0.7f).append(Path::circle(9.4f, 11, 0.7f)), kDeep);
            panels.clip(Path().add(inner));  // panels only ever show inside the doorway
            c.blit(panels, 0, 0);
        }
        c.fill(Path::star(8, 2.6f, 1.3f, 0.55f, 4, 90), kRim);
    }

    Sprite& b = set.make("ssdoorbacking", 16, 16, 8, 8);
    b.bbox = std::array<int, 4>{0, 0, 15, 15};
    b.notes = "Glow behind the door's opening; the game tints it with a hue that cycles every 64 frames.";
    {
        Canvas& c = b.add_frame();
        c.fill(Path::round_rect(2.5f, 2, 11, 14, 5), Paint::radial({8, 10}, 8, kWhite, kMid));
        for (int i = 0; i < 5; ++i) c.fill(Path::circle(4.5f + float(i) * 1.8f, 13.0f - float(i % 2) * 4.0f, 0.6f), kWhite);
    }

    Sprite& sp = set.make("ssdoorsparkle", 16, 16, 8, 8);
    sp.tint = Tint::None;
    sp.speed = 0.25f;
    sp.notes = "Sparkles twinkling round the door, 8-frame loop (the door steps it at 0.25).";
    const Vec2 spots[4] = {{2.5f, 3.5f}, {13.5f, 2.5f}, {14, 11}, {2, 12.5f}};
    for (int f = 0; f < 8; ++f) {
        Canvas& c = sp.add_frame();
        for (int i = 0; i < 4; ++i) {
            // The four sparkles run through the same cycle a quarter apart. Over one cycle a
            // sparkle grows from nothing to 1.9, shrinks again and rises by 1.5; it drops back to
            // its starting height while its size is zero, so the jump is not seen.
            const float ph = std::fmod(float(f) / 8.0f + float(i) * 0.25f, 1.0f);
            const float r = std::sin(ph * kPi) * 1.9f;
            // Leaves out a sparkle at the very start of its cycle. In even frames one of the four
            // is there, so three are drawn; odd frames show all four, the smallest with r about
            // 0.73.
            if (r < 0.2f) continue;
            c.fill(Path::star(spots[i].x, spots[i].y - ph * 1.5f, r, r * 0.28f, 4, 90), rgb(0xfff3b0));
            c.fill(Path::circle(spots[i].x, spots[i].y - ph * 1.5f, r * 0.3f), kWhite);
        }
        // A warm rim keeps the sparkles visible over pale backdrops.
        c.outline(rgb(0xf5a623, 0.9f), 0.3f);
    }

    Sprite& st = block(set, "017");
    st.tint = Tint::None;
    st.notes = "Start block: the bare character on its spawn pad; never tinted. The game draws the "
               "costume layers over it.";
    {
        Canvas& c = st.add_frame();
        c.fill(Path::round_rect(0.3f, 0.3f, 15.4f, 15.4f, 3), Paint::radial({8, 11}, 11, rgb(0xfffbe8), rgb(0xffd86b)));
        // The smaller rounded square is cut out of the larger one, which leaves a darker border
        // 0.8 wide over the pad.
        c.fill(Path::round_rect(0.3f, 0.3f, 15.4f, 15.4f, 3).hole(Path::round_rect(1.1f, 1.1f, 13.8f, 13.8f, 2.3f).contours[0]), rgb(0xf0a830));
        c.fill(Path::ellipse(8, 15.2f, 6.5f, 1.2f), rgb(0xf0a830), 0.8f);
        // The body goes on after the pad and its shadow so that it stands in front of them. It is
        // the shared body drawing in its default pose, so a change to draw_body alters this block
        // too.
        draw_body(c, BodyPose{});
    }
}

}  // namespace

// The codes are grouped by kind, not by number: 020 and 028 are made with the switches, 018, 019
// and 024 with the mechanisms, and 008 and 009 at the end of this function. The helpers fill the
// same set and do not depend on one another's sprites.
void add_blocks(SpriteSet& set) {
    Sprite& e = set.make("ssemptymask", 16, 16, 8, 8);
    e.precise = true;
    e.draw = false;
    e.notes = "Mask that collides with nothing.";
    e.add_frame();
    // One byte for each of the 16 x 16 pixels, all zero, so no pixel counts as solid.
    e.masks.push_back(std::vector<uint8_t>(256, 0));

    plain_blocks(set);
    switch_blocks(set);
    mechanism_blocks(set);
    spikes(set);
    door_and_start(set);

    // The mask is a sprite of its own, since the drawn platform also has chevrons below its ledge
    // that must not collide. It is marked as not drawn.
    Sprite& ow = set.make("ssblock003mask", 16, 16, 8, 8);
    ow.precise = true;
    ow.draw = false;
    ow.notes = "One-way platform mask: the top strip, rows 0-3.";
    ow.add_frame();
    ow.masks.push_back(box_mask(16, 16, 0, 0, 15, 3));

    // Lava and acid are drawn in their own colours (never tinted).
    const struct { const char* code; uint32_t deep, mid, hot, glow; const char* what; } pools[2] = {
        {"008", 0xc2261d, 0xff5a1f, 0xffb02e, 0xfff07a, "Lava"},
        {"009", 0x2f8a2b, 0x5fcf2f, 0xaef23c, 0xeaff9a, "Acid"}};
    for (const auto& p : pools) {
        Sprite& s = block(set, p.code);
        s.tint = Tint::None;
        // The box starts at row 2, near the middle of the waves, whose crests rise to 1.5 and
        // whose troughs sink to 3.3. The surface moves but the box does not.
        s.bbox = std::array<int, 4>{0, 2, 15, 15};
        s.speed = 0.0625f;
        s.notes = std::string(p.what) + ": glowing pool with a rolling surface, 8-frame loop; never tinted. "
                  "Mask: the cell below the surface (rows 2-15).";
        for (int f = 0; f < 8; ++f) {
            Canvas& c = s.add_frame();
            // The phase makes one full turn in eight frames, so the surface after frame 7 is that
            // of frame 0 again.
            const float ph = float(f) / 8.0f * 2.0f * kPi;
            std::vector<Vec2> surf;
            for (int i = 0; i <= 32; ++i) {
                const float x = float(i) * 0.5f;
                // A wave is 8 units long, so two fit the cell and the surface has the same height
                // at x = 0 and x = 16. Pools side by side therefore join without a step, provided
                // they show the same frame.
                surf.push_back({x, 2.4f + 0.9f * std::sin(x * 2.0f * kPi / 8.0f + ph)});
            }
            std::vector<Vec2> body = surf;
            // The surface runs from left to right, so the lower right corner has to come before
            // the lower left, or the outline would cross itself.
            body.push_back({16, 16});
            body.push_back({0, 16});
            c.fill(Path::polygon(body), Paint::linear({0, 2}, rgb(p.hot), {0, 16}, rgb(p.deep)));
            // Slow blobs of brighter liquid drifting inside.
            for (int i = 0; i < 3; ++i) {
                const float bx = std::fmod(3.0f + float(i) * 5.5f + float(f) * 0.5f, 16.0f);
                const float by = 8.0f + float(i % 2) * 4.0f + std::sin(ph + float(i)) * 0.8f;
                c.fill(Path::ellipse(bx, by, 2.2f, 1.1f), rgb(p.mid), 0.8f);
                // A blob reaches 2.2 to either side, so near the right edge part of it falls
                // outside the cell and is drawn again one cell to the left. In frame 1 the third
                // blob is at 14.5, and its copy at -1.5 shows up to x = 0.7.
                if (bx > 14) c.fill(Path::ellipse(bx - 16, by, 2.2f, 1.1f), rgb(p.mid), 0.8f);
            }
            // The glowing edge follows the same points as the top of the body and is drawn after
            // it and the blobs, so it stays unbroken.
            c.fill(Path::stroke(surf, 0.9f), rgb(p.glow));
            c.fill(Path::circle(std::fmod(4.0f + float(f) * 1.3f, 16.0f), 6.5f, 0.6f), rgb(p.glow), 0.9f);
        }
    }
}

}  // namespace artgen
