// Costume images 138 to 170: hats and head pieces (top layer, 138-152),
// torso pieces (middle, 153-160) and leg/waist pieces (bottom, 161-169);
// 170 is the blank costume. Each is drawn over the idle body's frame 0 in a
// 24 x 24 frame whose origin matches the body's origin, so pieces may reach
// beyond the 16 x 16 body (tall hats, capes).
#include <cmath>
#include <functional>
#include <string>

#include "art_player.h"
#include "art_style.h"
#include "sprite_set.h"

namespace artgen {

using namespace style;

namespace {

// Builds numbered costume sprites from three tables of small drawing functions. add_costumes hands
// the table entries to add_piece, which makes a sprite, runs the drawing function on a scratch
// canvas, outlines the result and copies it into the sprite's frame. The drawing functions work in
// body coordinates, where y grows downwards and the front is towards +x, and add_piece shifts them
// by 4 to land in the larger frame. Later fills cover earlier ones, so the order of calls inside a
// function is part of the picture. The blank costume takes the same path with no drawing function.
constexpr float kTop = kHeadCy - kHeadR;  // top of the head

using Draw = std::function<void(Canvas&)>;

// One table row. The drawing function must work in body coordinates and leave the outline to
// add_piece, which adds it once around the finished piece.
struct Piece {
    // Serves as the key in set.numbered and as the suffix of the sprite name, so it must be
    // unique: a repeated number would replace the earlier entry's name.
    int number;
    // Goes word for word into the middle of the sprite's notes, so it is a short phrase without a
    // capital or a full stop.
    const char* what;
    Draw draw;
};

// The bar runs from x0 to x1 with y as its top edge, not its centre. The corner radius is half the
// thickness, which makes the ends fully round. For example, brim(3, 13, 2.3, 1.1) covers y 2.3 to
// 3.4.
Path brim(float x0, float x1, float y, float t) { return Path::round_rect(x0, y, x1 - x0, t, t * 0.5f); }

// Head covering that follows the skull's curve from `from` to `to` degrees.
Path cap_dome(float lift, float extra = 0.3f) {
    // The sweep is fixed at the upper half circle, so the flat lower edge lies at kHeadCy - lift.
    // A larger lift bares more of the forehead, and extra makes the dome stand proud of the skull.
    return Path::pie(kHeadCx, kHeadCy - lift, kHeadR + extra, 0, 180);
}

// The rows hold std::function objects, which are built during start-up. Calling add_costumes from
// another file's static initialiser could therefore find the tables not yet constructed.
const Piece kTopPieces[] = {
    {138, "red cap with a brim to the front",
     [](Canvas& c) {
         c.fill(cap_dome(0.6f), Paint::linear({0, 1}, rgb(0xff6b5e), {0, 6}, rgb(0xd94c45)));
         c.fill(brim(8.5f, 14.2f, kHeadCy - 0.9f, 1.2f), rgb(0xc23b33));
         c.fill(Path::circle(kHeadCx, kTop - 0.8f, 0.6f), rgb(0xc23b33));
     }},
    {139, "tall black top hat with a red band",
     [](Canvas& c) {
         c.fill(Path::round_rect(4.9f, -4.5f, 6.2f, 7.2f, 0.8f), Paint::linear({4, 0}, rgb(0x3d405b), {11, 0}, rgb(0x1d1f2e)));
         c.fill(Path::rect(4.9f, 0.6f, 6.2f, 1.3f), rgb(0xe63946));
         // Drawn last so that it overlaps the foot of the crown: the crown reaches y 2.7 and the
         // brim starts at 2.3, which leaves no gap between them.
         c.fill(brim(3.0f, 13.0f, 2.3f, 1.1f), rgb(0x1d1f2e));
     }},
    {140, "golden crown",
     [](Canvas& c) {
         c.fill(Path::polygon({{4.4f, 3.2f}, {4.0f, -1.0f}, {6.0f, 1.0f}, {8.0f, -2.0f}, {10.0f, 1.0f}, {12.0f, -1.0f}, {11.6f, 3.2f}}),
                Paint::linear({0, -2}, rgb(0xffe680), {0, 3}, rgb(0xf0a830)));
         // The balls sit on the polygon's three upper points, so they must move with it: the
         // middle point is at y -2 and the outer two at -1. The exact float comparison works
         // because x is copied from the same 8.0f literal.
         for (float x : {4.0f, 8.0f, 12.0f}) c.fill(Path::circle(x, x == 8.0f ? -2.0f : -1.0f, 0.6f), rgb(0xffe680));
         c.fill(Path::circle(8, 1.6f, 0.7f), rgb(0xe63946));
         c.fill(Path::circle(5.6f, 2.0f, 0.45f), rgb(0x2ec4b6));
         c.fill(Path::circle(10.4f, 2.0f, 0.45f), rgb(0x2ec4b6));
     }},
    {141, "teal beanie with a pompom",
     [](Canvas& c) {
         c.fill(cap_dome(0.2f, 0.4f), rgb(0x2ec4b6));
         c.fill(Path::round_rect(3.9f, kHeadCy - 1.6f, 8.2f, 1.8f, 0.8f), rgb(0x1f9e92));
         // Ribs start at x 5.0, 6.8, 8.6 and 10.4, which keeps them inside the cuff that spans 3.9
         // to 12.1.
         for (int i = 0; i < 4; ++i) c.fill(Path::rect(5.0f + float(i) * 1.8f, kHeadCy - 1.4f, 0.5f, 1.4f), rgb(0x2ec4b6));
         c.fill(Path::circle(kHeadCx, kTop - 1.0f, 1.3f), rgb(0xfff6e5));
     }},
    {142, "yellow builder's hard hat",
     [](Canvas& c) {
         c.fill(cap_dome(0.5f, 0.5f), Paint::linear({0, 1}, rgb(0xffd84a), {0, 6}, rgb(0xf0a830)));
         c.fill(Path::rect(7.4f, kTop - 0.8f, 1.2f, 4.0f), rgb(0xf7b731));
         c.fill(brim(3.0f, 13.4f, kHeadCy - 0.8f, 1.1f), rgb(0xe69a1e));
         c.fill(Path::arc(kHeadCx - 0.8f, kHeadCy - 0.8f, 3.0f, 110, 150, 0.5f), kWhite, 0.8f);
     }},
    {143, "purple wizard hat with stars",
     [](Canvas& c) {
         c.fill(Path::polygon({{3.8f, 3.0f}, {9.5f, -5.5f}, {12.2f, 3.0f}}), Paint::linear({0, -5}, rgb(0xa77be8), {0, 3}, rgb(0x6a3fb5)));
         c.fill(brim(2.6f, 13.4f, 2.4f, 1.2f), rgb(0x5a2fa0));
         c.fill(Path::star(8.0f, -0.5f, 1.0f, 0.4f, 5, 90), rgb(0xffe680));
         c.fill(Path::star(10.0f, 1.3f, 0.6f, 0.25f, 5, 90), rgb(0xffe680));
     }},
    {144, "big headphones",
     [](Canvas& c) {
         c.fill(Path::arc(kHeadCx, kHeadCy, kHeadR + 0.5f, 10, 170, 0.9f), rgb(0x3d405b));
         c.fill(Path::round_rect(2.8f, 4.6f, 2.4f, 3.6f, 1.0f), rgb(0x5aa9e6));
         c.fill(Path::round_rect(10.8f, 4.6f, 2.4f, 3.6f, 1.0f), rgb(0x5aa9e6));
     }},
    {145, "propeller beanie",
     [](Canvas& c) {
         // Three 60 degree slices share one centre and radius, together making the same shape as
         // cap_dome(0.6f). Change the lift or radius in all three or the colours will no longer
         // meet.
         c.fill(Path::pie(kHeadCx, kHeadCy - 0.6f, kHeadR + 0.3f, 0, 60), rgb(0xe63946));
         c.fill(Path::pie(kHeadCx, kHeadCy - 0.6f, kHeadR + 0.3f, 60, 120), rgb(0xffc43d));
         c.fill(Path::pie(kHeadCx, kHeadCy - 0.6f, kHeadR + 0.3f, 120, 180), rgb(0x5aa9e6));
         c.fill(Path::rect(7.6f, kTop - 2.8f, 0.8f, 2.4f), rgb(0x3d405b));
         // The blades span x 3.2 to 8.0 and 8.0 to 12.8, so they just touch in the middle. The hub
         // drawn next hides the joint.
         c.fill(Path::ellipse(5.6f, kTop - 2.9f, 2.4f, 0.55f).append(Path::ellipse(10.4f, kTop - 2.9f, 2.4f, 0.55f)), rgb(0x2ec4b6));
         c.fill(Path::circle(8, kTop - 2.9f, 0.6f), rgb(0x3d405b));
     }},
    {146, "striped party hat",
     [](Canvas& c) {
         // The stripes are trimmed on a separate canvas, because the pompom added to c afterwards
         // has to stick out past the cone. Copying c's tpp and transform makes the two canvases
         // line up, so the blit needs no offset.
         Canvas cone(24, 24, c.tpp());
         cone.push(c.xform());
         const std::vector<Vec2> tri{{4.8f, 3.2f}, {8.6f, -5.0f}, {11.2f, 3.2f}};
         cone.fill(Path::polygon(tri), rgb(0xff8fab));
         // Stripes start at y -4.0, -1.8, 0.4 and 2.6 and run far wider than the cone. The clip
         // that follows cuts them to the triangle, so it has to come after these fills.
         for (int i = 0; i < 4; ++i) cone.fill(Path::rect(0, -4.0f + float(i) * 2.2f, 16, 1.0f), rgb(0x5aa9e6));
         cone.clip(Path::polygon(tri));
         c.blit(cone, 0, 0);
         c.fill(Path::circle(8.6f, -5.2f, 1.1f), rgb(0xffc43d));
     }},
    {147, "horned viking helmet",
     [](Canvas& c) {
         // quad_to continues from the last point in the list, so the list is seeded with the
         // horn's root. The first curve climbs to the tip at (2.0, -1.8) and the second returns to
         // the helmet.
         std::vector<Vec2> l{{4.6f, 3.0f}};
         quad_to(l, {1.5f, 2.5f}, {2.0f, -1.8f});
         quad_to(l, {3.2f, 1.0f}, {5.6f, 1.4f});
         c.fill(Path::polygon(l), rgb(0xfff6e5));
         // The right horn is the left one mirrored about x 8, each x becoming 16 - x: 4.6 turns
         // into 11.4. Edit both lists together. The dome is filled after the horns so that it
         // covers their roots.
         std::vector<Vec2> r{{11.4f, 3.0f}};
         quad_to(r, {14.5f, 2.5f}, {14.0f, -1.8f});
         quad_to(r, {12.8f, 1.0f}, {10.4f, 1.4f});
         c.fill(Path::polygon(r), rgb(0xfff6e5));
         c.fill(cap_dome(0.5f, 0.4f), Paint::linear({0, 1}, rgb(0xc9ced6), {0, 6}, rgb(0x8d96a3)));
         c.fill(Path::rect(7.4f, kTop - 0.6f, 1.2f, 4.2f), rgb(0xffc43d));
         c.fill(brim(3.6f, 12.4f, kHeadCy - 1.0f, 1.1f), rgb(0xffc43d));
     }},
    {148, "white chef's hat",
     [](Canvas& c) {
         // The puffs are joined into one path and filled first, so the straight part of the hat
         // drawn next hides their lower halves.
         c.fill(Path::circle(6.0f, -0.2f, 2.2f).append(Path::circle(8.5f, -1.2f, 2.5f)).append(Path::circle(10.6f, 0.2f, 2.0f)),
                rgb(0xffffff));
         c.fill(Path::round_rect(5.0f, 0.0f, 6.2f, 3.2f, 0.6f), rgb(0xf1f1f1));
         c.fill(Path::rect(5.0f, 2.0f, 6.2f, 1.2f), rgb(0xdcdcdc));
     }},
    {149, "brown cowboy hat",
     [](Canvas& c) {
         c.fill(Path::round_rect(5.2f, -1.6f, 5.6f, 4.6f, 1.6f), Paint::linear({0, -2}, rgb(0xc68642), {0, 3}, rgb(0x8d5a2b)));
         c.fill(Path::rect(5.2f, 1.2f, 5.6f, 0.9f), rgb(0x4a2c14));
         // The brim is a closed crescent that ends where it starts. At x 8 its two curves pass
         // through y 3.1 and 2.6, leaving a sliver only 0.5 deep, so a stroke 1.0 wide is added to
         // the fill to give it body.
         std::vector<Vec2> b{{1.5f, 1.6f}};
         quad_to(b, {8, 4.6f}, {14.5f, 1.6f});
         quad_to(b, {8, 3.6f}, {1.5f, 1.6f});
         c.fill(Path::stroke(b, 1.0f).append(Path::polygon(b)), rgb(0xa86b32));
     }},
    {150, "pink bunny ears",
     [](Canvas& c) {
         for (float x : {6.0f, 10.0f}) {
             // Moves the ear's base to the origin, tilts it, then moves it back, so the ear turns
             // about (x, 2.5) and its foot stays put. That is the ellipse's lowest point: centre
             // -1.5 plus radius 4.0.
             c.push(Xform::translate(-x, -2.5f).then(Xform::rotate_deg(x < 8 ? 12.0f : -12.0f)).then(Xform::translate(x, 2.5f)));
             c.fill(Path::ellipse(x, -1.5f, 1.4f, 4.0f), rgb(0xfff6e5));
             c.fill(Path::ellipse(x, -1.2f, 0.7f, 3.0f), rgb(0xff9eb5));
             // Ends this ear's tilt before the next one begins. Without it the second ear and the
             // headband would inherit the rotation.
             c.pop();
         }
         c.fill(Path::arc(kHeadCx, kHeadCy, kHeadR + 0.2f, 30, 150, 0.7f), rgb(0xff9eb5));
     }},
    {151, "cool sunglasses",
     [](Canvas& c) {
         // The lenses span x 7.9 to 10.4 and 10.0 to 12.3, and the 0.4 overlap serves as the
         // bridge. They sit right of centre because the face looks that way, with a single arm
         // running back to x 5.
         c.fill(Path::round_rect(7.9f, 4.7f, 2.5f, 1.9f, 0.7f).append(Path::round_rect(10.0f, 4.7f, 2.3f, 1.9f, 0.7f)),
                rgb(0x1d1f2e));
         c.fill(Path::line({5.0f, 5.2f}, {8.0f, 5.0f}, 0.45f), rgb(0x1d1f2e));
         c.fill(Path::line({8.6f, 5.1f}, {9.6f, 5.6f}, 0.35f), kWhite, 0.8f);
         c.fill(Path::line({10.6f, 5.1f}, {11.5f, 5.6f}, 0.35f), kWhite, 0.8f);
     }},
    {152, "graduation cap with a tassel",
     [](Canvas& c) {
         c.fill(Path::pie(kHeadCx, kHeadCy - 0.9f, kHeadR, 0, 180), rgb(0x2b2d42));
         c.fill(Path::polygon({{2.0f, 1.0f}, {8.0f, -1.2f}, {14.0f, 1.0f}, {8.0f, 3.0f}}), rgb(0x3d405b));
         c.fill(Path::circle(8.0f, 0.9f, 0.5f), rgb(0xffc43d));
         c.fill(Path::stroke({{8.0f, 0.9f}, {12.5f, 1.4f}, {12.8f, 4.2f}}, 0.4f), rgb(0xffc43d));
         // Centred on the cord's end at x 12.8 and started at y 3.8, above the end at 4.2, so the
         // tassel covers the cord's tip.
         c.fill(Path::round_rect(12.2f, 3.8f, 1.2f, 1.6f, 0.4f), rgb(0xffc43d));
     }},
};

const Piece kMidPieces[] = {
    {153, "striped winter scarf",
     [](Canvas& c) {
         c.fill(Path::round_rect(4.3f, kTorsoT - 0.6f, 7.4f, 2.0f, 1.0f), rgb(0xe63946));
         c.fill(Path::round_rect(5.0f, kTorsoT + 0.5f, 1.8f, 4.2f, 0.6f), rgb(0xe63946));
         for (int i = 0; i < 3; ++i) c.fill(Path::rect(5.0f, kTorsoT + 1.4f + float(i) * 1.2f, 1.8f, 0.5f), rgb(0xfff6e5));
         // The collar stripes come last, at x 6.0, 7.5, 9.0 and 10.5, and have the collar's own
         // top and height so they cross it completely.
         for (int i = 0; i < 4; ++i) c.fill(Path::rect(6.0f + float(i) * 1.5f, kTorsoT - 0.6f, 0.55f, 2.0f), rgb(0xfff6e5));
     }},
    {154, "flowing red cape",
     [](Canvas& c) {
         // The cape hangs towards -x, behind the body, and its hem swings out to x 0.6. The collar
         // bar filled afterwards hides the polygon's upper edge.
         std::vector<Vec2> cape{{5.2f, kTorsoT}};
         quad_to(cape, {2.0f, 11.0f}, {0.6f, 15.0f});
         quad_to(cape, {3.0f, 14.2f}, {5.4f, 14.8f});
         cape.push_back({6.2f, kTorsoT + 1});
         c.fill(Path::polygon(cape), Paint::linear({1, 0}, rgb(0xb0243a), {6, 0}, rgb(0xe63946)));
         c.fill(Path::round_rect(4.5f, kTorsoT - 0.5f, 7.0f, 1.4f, 0.7f), rgb(0xe63946));
         c.fill(Path::circle(10.4f, kTorsoT + 0.2f, 0.7f), rgb(0xffc43d));
     }},
    {155, "blue bow tie",
     [](Canvas& c) {
         const float y = kTorsoT + 0.7f;
         c.fill(Path::polygon({{8.0f, y}, {5.8f, y - 1.2f}, {5.8f, y + 1.2f}}).append(Path::polygon({{8.0f, y}, {10.2f, y - 1.2f}, {10.2f, y + 1.2f}})),
                rgb(0x5aa9e6));
         c.fill(Path::circle(8.0f, y, 0.6f), rgb(0x2f7dc0));
     }},
    {156, "hi-vis work vest",
     [](Canvas& c) {
         // The vest stands 0.2 outside the torso on both sides, which is why the width grows by
         // 0.4. The reflective band below repeats the same left edge and width and must follow any
         // change.
         c.fill(Path::round_rect(kTorsoL - 0.2f, kTorsoT - 0.2f, kTorsoR - kTorsoL + 0.4f, kTorsoB - kTorsoT + 0.2f, 1.8f),
                rgb(0xff9f1c));
         c.fill(Path::rect(kTorsoL - 0.2f, kTorsoT + 2.0f, kTorsoR - kTorsoL + 0.4f, 0.8f), rgb(0xf4f4f4));
         c.fill(Path::polygon({{7.0f, kTorsoT - 0.2f}, {9.0f, kTorsoT - 0.2f}, {8.0f, kTorsoT + 1.8f}}), rgb(0xff6f5e));
     }},
    {157, "navy striped sailor shirt",
     [](Canvas& c) {
         c.fill(Path::round_rect(kTorsoL - 0.1f, kTorsoT - 0.1f, kTorsoR - kTorsoL + 0.2f, kTorsoB - kTorsoT, 1.8f), rgb(0xfafafa));
         for (int i = 0; i < 3; ++i) c.fill(Path::rect(kTorsoL, kTorsoT + 0.9f + float(i) * 1.2f, kTorsoR - kTorsoL, 0.55f), rgb(0x2f4b8a));
         // Filled after the stripes so that the neckline stays one solid colour where it crosses
         // them.
         c.fill(Path::polygon({{6.3f, kTorsoT - 0.1f}, {9.7f, kTorsoT - 0.1f}, {8.0f, kTorsoT + 1.5f}}), rgb(0x2f4b8a));
     }},
    {158, "hero suit with a star emblem",
     [](Canvas& c) {
         c.fill(Path::round_rect(kTorsoL - 0.1f, kTorsoT - 0.1f, kTorsoR - kTorsoL + 0.2f, kTorsoB - kTorsoT, 1.8f),
                Paint::linear({0, kTorsoT}, rgb(0x5aa9e6), {0, kTorsoB}, rgb(0x2f7dc0)));
         c.fill(Path::star(8.0f, kTorsoT + 1.9f, 1.5f, 0.6f, 5, 90), rgb(0xffc43d));
         c.fill(Path::rect(kTorsoL, kTorsoB - 1.3f, kTorsoR - kTorsoL, 0.7f), rgb(0xe63946));
     }},
    {159, "white collar and red necktie",
     [](Canvas& c) {
         c.fill(Path::polygon({{5.6f, kTorsoT - 0.2f}, {8.0f, kTorsoT + 1.0f}, {10.4f, kTorsoT - 0.2f}, {10.0f, kTorsoT + 1.2f}, {8.0f, kTorsoT + 1.6f}, {6.0f, kTorsoT + 1.2f}}),
                rgb(0xffffff));
         // The knot starts at the collar's inner point, kTorsoT + 1.0, and covers the collar's
         // middle down to kTorsoT + 1.6, so the tie must be drawn second.
         c.fill(Path::polygon({{7.4f, kTorsoT + 1.0f}, {8.6f, kTorsoT + 1.0f}, {8.9f, kTorsoT + 3.6f}, {8.0f, kTorsoT + 4.3f}, {7.1f, kTorsoT + 3.6f}}),
                rgb(0xe63946));
     }},
    {160, "little jetpack",
     [](Canvas& c) {
         c.fill(Path::round_rect(2.6f, kTorsoT - 0.4f, 2.6f, 4.6f, 1.0f), Paint::linear({2, 0}, rgb(0xc9ced6), {5, 0}, rgb(0x8d96a3)));
         // The flame begins exactly where the tank ends: -0.4 plus a height of 4.6 gives kTorsoT +
         // 4.2. Change the tank's height and this offset has to move too.
         c.fill(Path::polygon({{3.0f, kTorsoT + 4.2f}, {4.8f, kTorsoT + 4.2f}, {3.9f, kTorsoT + 6.2f}}), rgb(0xff9f1c));
         c.fill(Path::line({5.0f, kTorsoT + 0.4f}, {10.6f, kTorsoT + 0.6f}, 0.6f), rgb(0x3d405b));
     }},
};

// Boots and shoes stop at the sole line (y 15) so the body's shoe sole shows
// under them and a +1 px walking offset never sinks them into the floor.
Path boot(float cx, float top) { return Path::round_rect(cx - 1.6f, top, 3.4f, 15.0f - top, 0.8f); }

const Piece kBotPieces[] = {
    {161, "plain leather belt",
     [](Canvas& c) {
         c.fill(Path::rect(kTorsoL, kHipY - 0.3f, kTorsoR - kTorsoL, 1.0f), rgb(0x6b3f1d));
         c.fill(Path::rect(7.3f, kHipY - 0.4f, 1.4f, 1.2f), rgb(0xffc43d));
     }},
    {162, "brown hiking boots",
     [](Canvas& c) {
         for (float x : {6.3f, 9.9f}) c.fill(boot(x, 13.0f), Paint::linear({0, 13}, rgb(0xb5733a), {0, 15}, rgb(0x7a4a22)));
         for (float x : {6.3f, 9.9f}) c.fill(Path::rect(x - 1.6f, 13.0f, 3.4f, 0.5f), rgb(0xe0c9a6));
     }},
    {163, "builder's tool belt",
     [](Canvas& c) {
         c.fill(Path::rect(kTorsoL - 0.3f, kHipY - 0.4f, kTorsoR - kTorsoL + 0.6f, 1.2f), rgb(0x8d5a2b));
         c.fill(Path::round_rect(9.6f, kHipY + 0.4f, 2.4f, 2.2f, 0.4f), rgb(0xa86b32));
         // The hammer handle ends at kHipY + 0.8, overlapping the pouch that starts at kHipY +
         // 0.4, so it looks tucked in. The head is drawn next and caps the handle's upper end.
         c.fill(Path::rect(10.3f, kHipY - 1.4f, 0.6f, 2.2f), rgb(0x8d96a3));
         c.fill(Path::round_rect(9.9f, kHipY - 1.9f, 1.8f, 0.8f, 0.3f), rgb(0x5b6270));
         c.fill(Path::round_rect(4.2f, kHipY + 0.4f, 2.0f, 1.8f, 0.4f), rgb(0xa86b32));
     }},
    {164, "yellow rain boots",
     [](Canvas& c) {
         for (float x : {6.3f, 9.9f}) c.fill(boot(x, 12.6f), Paint::linear({0, 12}, rgb(0xffe066), {0, 15}, rgb(0xf0b800)));
     }},
    {165, "green tartan kilt",
     [](Canvas& c) {
         const std::vector<Vec2> k{{kTorsoL - 0.2f, kHipY - 0.5f}, {kTorsoR + 0.2f, kHipY - 0.5f}, {kTorsoR + 0.9f, 14.2f}, {kTorsoL - 0.9f, 14.2f}};
         c.fill(Path::polygon(k), rgb(0x2a9d5c));
         // The lines lean outwards with the flare of the cloth: the one at x 5.6 ends at 5.24, the
         // middle one stays at 8, and the one at 10.4 ends at 10.76.
         for (float x : {5.6f, 8.0f, 10.4f}) c.fill(Path::line({x, kHipY - 0.5f}, {x + (x - 8.0f) * 0.15f, 14.2f}, 0.5f), rgb(0xe63946), 0.8f);
         c.fill(Path::rect(kTorsoL - 0.5f, 13.0f, kTorsoR - kTorsoL + 1.0f, 0.45f), rgb(0x1d6b3e));
     }},
    {166, "roller skates",
     [](Canvas& c) {
         for (float x : {6.3f, 9.9f}) {
             // The added plate reaches x + 2.4, which is 0.6 further forward than the boot.
             // Joining both into one path gives them a single fill.
             c.fill(boot(x, 12.8f).append(Path::round_rect(x - 1.6f, 14.0f, 4.0f, 1.0f, 0.5f)), rgb(0xff8fab));
             c.fill(Path::circle(x - 0.6f, 15.6f, 0.55f).append(Path::circle(x + 1.6f, 15.6f, 0.55f)), rgb(0x5aa9e6));
         }
     }},
    {167, "red high-top sneakers",
     [](Canvas& c) {
         for (float x : {6.3f, 9.9f}) {
             // Set out by hand instead of with boot(), but 13.6 plus 1.4 still ends at the sole
             // line, y 15. The white strip takes up the lowest 0.5 of that height.
             c.fill(Path::round_rect(x - 1.5f, 13.6f, 3.6f, 1.4f, 0.6f), rgb(0xe63946));
             c.fill(Path::rect(x - 1.5f, 14.5f, 3.6f, 0.5f), rgb(0xffffff));
         }
     }},
    {168, "blue denim shorts",
     [](Canvas& c) {
         // The points (8.4, 14), (8.0, 13) and (7.6, 14) cut a notch into the hem, which separates
         // the two legs within one polygon.
         c.fill(Path::polygon({{kTorsoL - 0.1f, kHipY - 0.4f}, {kTorsoR + 0.1f, kHipY - 0.4f}, {kTorsoR + 0.4f, 14.0f}, {8.4f, 14.0f}, {8.0f, 13.0f}, {7.6f, 14.0f}, {kTorsoL - 0.4f, 14.0f}}),
                Paint::linear({0, 12}, rgb(0x5a8fd6), {0, 14}, rgb(0x3b6db3)));
         c.fill(Path::rect(kTorsoL, kHipY - 0.4f, kTorsoR - kTorsoL, 0.5f), rgb(0x2f5a9a));
     }},
    {169, "golden rocket boots",
     [](Canvas& c) {
         for (float x : {6.3f, 9.9f}) {
             c.fill(boot(x, 12.8f), Paint::linear({0, 12}, rgb(0xffe680), {0, 15}, rgb(0xf0a830)));
             c.fill(Path::rect(x - 1.6f, 13.6f, 3.4f, 0.45f), rgb(0xe63946));
         }
     }},
};

// Turns one drawing into a registered sprite. The layer is only text for the notes; it does not
// affect how the sprite is drawn or stored.
void add_piece(SpriteSet& set, int number, const std::string& layer, const char* what, const Draw& draw) {
    const std::string name = "img" + std::to_string(number);
    // The origin at (12, 12) is the body's (8, 8) moved by the same 4 pixels as the drawing.
    // Changing one without the other would shift the costumes against the body.
    Sprite& s = set.make(name, 24, 24, 12, 12);
    s.tint = Tint::None;
    s.bbox = std::array<int, 4>{0, 0, 23, 23};
    s.notes = "Costume image " + std::to_string(number) + " (" + layer + "): " + what +
              ". 24x24 with the body's origin, drawn over the 16x16 body.";
    // The frame is added even when there is nothing to draw, so the blank costume still has one
    // frame like the others.
    Canvas& c = s.add_frame();
    // A Draw made from nullptr is empty and tests false here. Calling it would throw
    // std::bad_function_call.
    if (draw) {
        Canvas piece(24, 24, 4);
        // Body coordinates -4 to 20 now map onto the 24 pixel frame, which gives a piece 4 pixels
        // of room on every side of the 16 x 16 body.
        piece.push(Xform::translate(4, 4));
        draw(piece);
        piece.pop();
        // Runs once the drawing is complete, so the ink follows the whole piece and not its
        // separate fills. The scratch canvas holds nothing but the piece at this point.
        piece.outline(kInk, 0.38f);
        c.blit(piece, 0, 0);
    }
    set.numbered[number] = name;
}

}  // namespace

void add_costumes(SpriteSet& set) {
    // Numbers come from the rows themselves, so reordering rows within a table does not renumber
    // the images. A row's table decides just the layer name in its notes.
    for (const Piece& p : kTopPieces) add_piece(set, p.number, "top layer", p.what, p.draw);
    for (const Piece& p : kMidPieces) add_piece(set, p.number, "middle layer", p.what, p.draw);
    for (const Piece& p : kBotPieces) add_piece(set, p.number, "bottom layer", p.what, p.draw);
    // One blank image stands for an empty slot in any of the three layers. It has no table row
    // because it has nothing to draw.
    add_piece(set, 170, "every layer", "the blank costume, fully transparent", nullptr);
}

}  // namespace artgen
