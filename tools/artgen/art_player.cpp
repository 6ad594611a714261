// The character: idle, walking and jumping sheets whose head, torso and hips
// move exactly by the costume layer offset tables, the three death sheets and
// the debris pieces.
#include "art_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art_style.h"
#include "sprite_set.h"

namespace artgen {

using namespace style;

namespace {

// Shared by the body and the debris pieces further down, so a colour changed here stays the same
// in both.
const Color kSkin = rgb(0xfff3dc), kSkinShade = rgb(0xf2cf9e);
const Color kSuit = rgb(0xff6f5e), kSuitShade = rgb(0xd94c45);
const Color kLegs = rgb(0x3d405b), kShoe = rgb(0x24263a);

// Per-frame layer offsets; they must equal the game's costume offset tables
// (top = head, middle = torso, bottom = hips) so costumes sit on the body.
constexpr float kIdleTop[4] = {0, 1, 2, 1}, kIdleMid[4] = {0, 1, 2, 1}, kIdleBot[4] = {0, 0, 1, 0};
// Positive values move a part down, since they are added to y. Head and torso have equal values in
// each of the three animations and move as one, while the hips differ in some frames, which bends
// or stretches the legs.
constexpr float kWalkTop[10] = {1, -1, 0, 1, 0, 1, -1, 0, 1, 0};
constexpr float kWalkMid[10] = {1, -1, 0, 1, 0, 1, -1, 0, 1, 0};
constexpr float kWalkBot[10] = {1, 0, 0, 0, 0, 1, 0, 0, 1, 0};
constexpr float kJumpTop[6] = {0, 2, -1, -1, 0, 1}, kJumpMid[6] = {0, 2, -1, -1, 0, 1}, kJumpBot[6] = {0, 1, -1, -1, 0, 1};

// Finds the hand from the shoulder with an arm length of 3. With raise 1 and swing 0 the angle is
// 130 degrees, so the hand ends 2.3 to the side and 1.9 above the shoulder. A shoulder left of x =
// 8 is mirrored, so raising spreads both arms outwards.
Vec2 arm_end(Vec2 shoulder, float raise, float swing) {
    // 0 degrees = hanging straight down; raise lifts it sideways/up.
    const float a = (raise * 130.0f + swing * 35.0f) * kPi / 180.0f;
    return {shoulder.x + 3.0f * std::sin(a) * (shoulder.x < 8 ? -1.0f : 1.0f) + swing * 0.6f,
            shoulder.y + 3.0f * std::cos(a)};
}

void draw_arm(Canvas& c, Vec2 s, Vec2 e) {
    c.fill(Path::line(s, e, 1.5f), kSuitShade);
    c.fill(Path::circle(e.x, e.y, 0.95f), kSkin);
}

// The eyes sit at 9.3 and 11.05, right of the body's middle at 8, so the character looks to the
// right. Everything is placed relative to hy, the head's centre including its frame offset, so the
// face moves with the head.
void draw_face(Canvas& c, const BodyPose& p, float hy) {
    const float ey = hy - 0.2f;
    const float ex[2] = {9.3f, 11.05f};
    for (float x : ex) {
        // There is no default case: a new face value needs its own case, or it is drawn without
        // eyes but with the smile used for all faces other than Scared.
        switch (p.face) {
            case BodyPose::Normal:
                c.fill(Path::ellipse(x, ey, 0.6f, 0.9f), kInk);
                c.fill(Path::circle(x + 0.2f, ey - 0.35f, 0.22f), kWhite);
                break;
            case BodyPose::Blink: c.fill(Path::line({x - 0.55f, ey + 0.2f}, {x + 0.55f, ey + 0.2f}, 0.4f), kInk); break;
            case BodyPose::Crossed:
                c.fill(Path::line({x - 0.6f, ey - 0.6f}, {x + 0.6f, ey + 0.6f}, 0.38f)
                           .append(Path::line({x - 0.6f, ey + 0.6f}, {x + 0.6f, ey - 0.6f}, 0.38f)),
                       kInk);
                break;
            case BodyPose::Scared:
                c.fill(Path::circle(x, ey, 0.85f), kWhite);
                c.fill(Path::circle(x + 0.1f, ey + 0.1f, 0.45f), kInk);
                break;
        }
    }
    if (p.face == BodyPose::Scared)
        c.fill(Path::ellipse(10.2f, hy + 1.9f, 0.55f, 0.65f), kInk);
    else
        c.fill(Path::arc(10.15f, hy + 1.1f, 0.8f, 215, 325, 0.36f), kInk);
    c.fill(Path::ellipse(8.2f, hy + 1.3f, 0.7f, 0.4f), rgb(0xff9e8a), 0.7f);
}

}  // namespace

void draw_body(Canvas& c, const BodyPose& p, float x, float y) {
    // Drawn on a layer the size of the target, so the outline closes round
    // whatever of the body fits on it (under the shoes, on a sheet with room).
    Canvas b(c.w(), c.h(), c.tpp());
    // The body widens as it is flattened. A squash of 1 gives a width factor of 1, and 0.22, the
    // flattest pose used below, gives 1 + 0.78 * 0.9 = 1.70.
    const float sx = 1.0f + (1.0f - p.squash) * 0.9f;
    // The foot line is moved to the origin before scaling and back afterwards, so a squashed body
    // sinks towards its feet and stays on the ground. Scaling without these moves would shift it
    // off its place. The caller's offset comes last and is not scaled.
    b.push(Xform::translate(-8, -kFootY)
               .then(Xform::scale(sx, p.squash))
               .then(Xform::translate(8, kFootY))
               .then(Xform::translate(x, y)));
    // Only the upper end of the legs follows the hip offset. The feet are placed from kFootY, so
    // they stay on the ground while the body bobs.
    const float hipy = kHipY + p.hips;
    // Legs: the back one first; a walking step swings them apart.
    for (int side = 0; side < 2; ++side) {
        const float dir = side == 0 ? -1.0f : 1.0f;
        const float hx = 8.0f + dir * 1.6f;
        // The feet move in opposite directions. The hips are at 6.4 and 9.6, so a step of 1 puts
        // the feet at 5.1 and 10.9, and a step of -1 brings them close together at 7.7 and 8.3.
        const float fx = hx + p.step * 1.3f * (side == 0 ? -1.0f : 1.0f);
        // p.lift raises both feet, while the step raises at most one: with step 1 the right foot
        // gets another 0.6, with step -1 the left one. Steps of 0.3 or less in either direction
        // leave both feet level.
        const float lift = p.lift + (p.step * (side == 0 ? -1.0f : 1.0f) > 0.3f ? 0.6f : 0.0f) * std::fabs(p.step);
        const float fy = kFootY - 1.0f - lift;
        b.fill(Path::line({hx, hipy}, {fx, fy - 0.3f}, 2.1f), kLegs);
        // The sole ends at fy + 1, which is exactly kFootY when the foot is not lifted. The shoe
        // reaches 1.7 to the right of the foot but 1.2 to the left, pointing the toes the way the
        // face looks.
        b.fill(Path::round_rect(fx - 1.2f, fy - 0.6f, 2.9f, 1.6f, 0.75f), kShoe);
    }
    const float ty = kTorsoT + p.torso;
    const Vec2 sl{kTorsoL + 0.7f, ty + 1.2f}, sr{kTorsoR - 0.7f, ty + 1.2f};
    // The drawing order gives the depth: this arm goes before the torso, which covers its
    // shoulder, and the other arm goes after it. The head comes last and overlaps the torso's top.
    draw_arm(b, sl, arm_end(sl, p.arms, -p.swing));
    b.fill(Path::round_rect(kTorsoL, ty, kTorsoR - kTorsoL, kTorsoB - kTorsoT, 1.8f),
           Paint::linear({0, ty}, kSuit, {0, ty + 4}, kSuitShade));
    b.fill(Path::round_rect(kTorsoL + 1.0f, ty + 0.5f, 2.2f, 0.8f, 0.4f), kWhite, 0.35f);
    draw_arm(b, sr, arm_end(sr, p.arms, p.swing));
    const float hy = kHeadCy + p.head;
    b.fill(Path::circle(kHeadCx, hy, kHeadR), Paint::radial({kHeadCx - 1.0f, hy - 1.4f}, kHeadR * 1.5f, kSkin, kSkinShade));
    b.fill(Path::arc(kHeadCx, hy, kHeadR - 0.9f, 110, 160, 0.5f), kWhite, 0.7f);
    draw_face(b, p, hy);
    b.pop();
    // Applied once to the finished figure, so a single line runs round the whole body and none
    // appears between its parts.
    b.outline(kInk, 0.42f);
    c.blit(b, 0, 0);
}

namespace {

// The living body's sheets have `room` rows above and below the 16-pixel
// body, so the outline under the shoes is not cut off by the frame (the
// wardrobe shows the body four times its size); the origin moves with the
// body, so it stands where it always did.
constexpr int kBodyRoom = 2;

// Image height, origin and box all move with room. With room 2 the image is 16x20, the origin is
// (8, 10) and the box is [4, 4, 11, 17]; with room 0 they are 16x16, (8, 8) and [4, 2, 11, 15].
// Relative to the origin the box runs from -6 to 7 in both cases, so switching sheets does not
// move the player's collision box.
Sprite& body_sheet(SpriteSet& set, const std::string& name, int room = 0) {
    Sprite& s = set.make(name, 16, 16 + 2 * room, 8, 8 + room);
    s.tint = Tint::None;
    // One box for every body frame so animation never changes what the player hits.
    s.bbox = std::array<int, 4>{4, 2 + room, 11, 15 + room};
    return s;
}

// Each frame starts from a fresh BodyPose, so values that are not set keep their defaults and
// nothing carries over from the frame before. The bodies are drawn kBodyRoom lower to match the
// shifted origin from body_sheet. The loop counts must equal the lengths of the offset tables.
void sheets(SpriteSet& set) {
    Sprite& idle = body_sheet(set, "ssplayer", kBodyRoom);
    idle.speed = 0.1f;
    idle.notes = "Idle body, 4 frames (breathing). Head/torso/hips follow the idle costume offset tables. "
                 "Box mask [4,4,11,17] shared by the living body sheets (2 rows of room above and below the body).";
    for (int f = 0; f < 4; ++f) {
        BodyPose p;
        p.head = kIdleTop[f];
        p.torso = kIdleMid[f];
        p.hips = kIdleBot[f];
        // As the chest sinks the arms turn slightly inwards: at offset 2 the raise is -0.1, which
        // is -13 degrees.
        p.arms = -0.05f * kIdleMid[f];
        draw_body(idle.add_frame(), p, 0, kBodyRoom);
    }

    Sprite& walk = body_sheet(set, "ssplayerwalking", kBodyRoom);
    walk.speed = 0.175f;
    walk.notes = "Walking body, 10 frames (two steps), matching the walk costume offset tables.";
    for (int f = 0; f < 10; ++f) {
        BodyPose p;
        // Ten frames make one full turn, and a frame 10 would equal frame 0, so the loop closes.
        // The sine is zero at frames 0 and 5, where the feet pass, and has opposite signs in the
        // two halves, one for each step.
        const float ph = float(f) / 10.0f * 2.0f * kPi;
        p.head = kWalkTop[f];
        p.torso = kWalkMid[f];
        p.hips = kWalkBot[f];
        p.step = std::sin(ph);
        p.swing = std::sin(ph);
        draw_body(walk.add_frame(), p, 0, kBodyRoom);
    }

    Sprite& jump = body_sheet(set, "ssplayerjump", kBodyRoom);
    jump.notes = "Jumping body, 6 frames matching the jump offset tables: 0 take-off, 1 falling, "
                 "2 rising (first 8 frames), 3 rising later, 4 apex, 5 landing. The game shows 1, 2 and 3.";
    // These three tables are indexed by the same frame numbers as the offset tables. The feet are
    // pulled up most in frame 2, and the arms are highest in frame 1, where 0.85 gives about 110
    // degrees.
    const float lift[6] = {0, 0.4f, 1.4f, 1.0f, 0.6f, 0};
    const float arms[6] = {0.1f, 0.85f, 0.55f, 0.35f, 0.6f, 0.2f};
    const float step[6] = {0, 0.5f, -0.6f, -0.3f, 0.2f, 0};
    for (int f = 0; f < 6; ++f) {
        BodyPose p;
        p.head = kJumpTop[f];
        p.torso = kJumpMid[f];
        p.hips = kJumpBot[f];
        p.lift = lift[f];
        p.arms = arms[f];
        p.step = step[f];
        if (f == 1) p.face = BodyPose::Scared;
        draw_body(jump.add_frame(), p, 0, kBodyRoom);
    }
}

// These sheets use no extra room, so they are plain 16x16 images, but the box from body_sheet
// still has the same place relative to the origin as in the living sheets.
void deaths(SpriteSet& set) {
    Sprite& cut = body_sheet(set, "ssplayerdeathcut");
    cut.speed = 0.1f;
    cut.notes = "Cut death, 5 frames played once at 0.1: the body splits along a slash and falls apart; "
                "then the game hides it and drops four ssplayerdebris pieces.";
    for (int f = 0; f < 5; ++f) {
        Canvas& c = cut.add_frame();
        BodyPose p;
        p.face = BodyPose::Crossed;
        p.arms = 0.6f;
        // The pose is the same in every frame, so the body is drawn complete on its own canvas,
        // which can then be copied and cut. The first frame shows it uncut with the slash across
        // it.
        Canvas whole(16, 16, 4);
        draw_body(whole, p);
        if (f == 0) {
            c.blit(whole, 0, 0);
            c.fill(Path::line({3, 13}, {13, 3}, 0.5f), kWhite, 0.9f);
            continue;
        }
        // Split along the diagonal: the upper half flies off, the lower slumps.
        Canvas upper = whole, lower = whole;
        // Both polygons share the edge from (-2, 17.5) to (18, -2.5), so the two halves fit
        // together without overlap. The corners lie beyond the image so that the cut reaches its
        // borders.
        upper.erase(Path::polygon({{-2, 17.5f}, {18, -2.5f}, {18, 18}, {-2, 18}}));
        lower.erase(Path::polygon({{-2, 17.5f}, {18, -2.5f}, {-2, -2}}));
        const float t = float(f);
        const float fade = f == 4 ? 0.7f : 1.0f;
        c.blit(lower, 0.3f * t, 0.5f * t, fade);
        // The upper half moves steadily left while its height follows a curve: -0.75, -0.6, 0.45
        // and 2.4 for frames 1 to 4, so it hops up first and then falls. The lower half just
        // slides a little down and to the right.
        c.blit(upper, -1.1f * t, -1.2f * t + 0.45f * t * t, fade);
        if (f < 3) c.fill(Path::star(8.5f, 8.5f, 2.8f - t * 0.7f, 0.55f, 4, 45), kWhite);
        if (f < 3) c.fill(Path::star(8.5f, 8.5f, 1.2f - t * 0.3f, 0.3f, 4, 45), kGold);
    }

    Sprite& lava = body_sheet(set, "ssplayerdeathlava");
    lava.speed = 0.1f;
    lava.notes = "Lava/acid death, 6-frame loop while the body sinks; drawn 2 px higher than the idle "
                 "body because the game draws the costume 2 px above the dead player.";
    for (int f = 0; f < 6; ++f) {
        Canvas& c = lava.add_frame();
        BodyPose p;
        p.face = BodyPose::Scared;
        // Arms and swing alternate every 2 frames and the head dips every 3, so the combined
        // movement repeats after 6 frames, which is the length of the loop.
        p.arms = f % 2 ? 1.0f : 0.75f;
        p.swing = f % 2 ? 0.4f : -0.4f;
        p.head = (f % 3 == 1) ? 0.5f : 0.0f;
        draw_body(c, p, 0, -2);
        // Heat glow on the lower body and rising smoke.
        c.fill(Path::rect(0, 10, 16, 6), Paint::linear({0, 10}, rgb(0xff7a1a, 0.0f), {0, 16}, rgb(0xff7a1a, 0.75f)));
        // The smoke puffs climb 0.9 px per frame and return to their starting height when the loop
        // restarts.
        const float sy = 4.0f - float(f) * 0.9f;
        c.fill(Path::circle(3.0f, sy + 4, 1.1f).append(Path::circle(13.2f, sy + 6.5f, 0.9f)), rgb(0xb8b8c0), 0.7f);
    }

    Sprite& sq = body_sheet(set, "ssplayerdeathsquish");
    sq.speed = 0.3f;
    sq.notes = "Squashed death, 4 frames played once at 0.3; stays on frame 3 (flat).";
    // Frame 3 is the one that stays on screen, so it alone gets the three stars. They stand at x =
    // 3, 8 and 13, the middle one 1 px higher than the others.
    const float squash[4] = {0.8f, 0.55f, 0.35f, 0.22f};
    for (int f = 0; f < 4; ++f) {
        Canvas& c = sq.add_frame();
        BodyPose p;
        p.face = BodyPose::Crossed;
        p.squash = squash[f];
        p.arms = 0.5f;
        draw_body(c, p);
        if (f == 3)
            for (int i = 0; i < 3; ++i) c.fill(Path::star(3.0f + float(i) * 5.0f, 11.0f - float(i % 2), 1.1f, 0.35f, 4, 90), kGold);
    }

    Sprite& d = set.make("ssplayerdebris", 6, 6, 3, 3);
    d.tint = Tint::None;
    d.notes = "Debris of a cut death (object ooplayerdeadparticle): 4 piece shapes, one per frame; speed 0.";
    const Color cols[4] = {kSkin, kSuit, kLegs, kSuitShade};
    for (int f = 0; f < 4; ++f) {
        Canvas& c = d.add_frame();
        // The four pieces are one polygon turned about the image's centre by 0, 50, 100 and 150
        // degrees, each in another body colour. The shift to the origin and back keeps the piece
        // centred on (3, 3).
        c.push(Xform::translate(-3, -3).then(Xform::rotate_deg(float(f) * 50.0f)).then(Xform::translate(3, 3)));
        c.fill(Path::polygon({{1, 1.5f}, {4.8f, 1}, {4.5f, 4.2f}, {1.6f, 4.8f}}), cols[f]);
        c.pop();
        c.outline(kInk, 0.35f);
    }
}

}  // namespace

// Makes the living sheets first and then the death sheets and debris; neither group depends on the
// other.
void add_player(SpriteSet& set) {
    sheets(set);
    deaths(set);
}

}  // namespace artgen
