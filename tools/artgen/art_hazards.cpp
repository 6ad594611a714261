// Moving hazards and their effects: the piston with its masks, the saw blade
// and arm, the laser head and beam, darts and their hit puff, lava and acid
// bubbles.
#include <algorithm>
#include <cmath>

#include "art_style.h"
#include "sprite_set.h"

namespace artgen {

using namespace style;

namespace {

// The piston fills its own cell and reaches down through the cell below.
// Frame 5 is the rest pose before the first stroke, frame 0 the slam (fully
// out), frames 1-3 pull back and frame 4 rests again after a stroke.
void piston(SpriteSet& set) {
    // How far the head is pushed out, by frame number. At 16 the head's top is at 28.5 and its
    // lower edge at 32, the bottom of the image; at 0 the lower edge is at 16, the bottom of the
    // piston's own cell. Frames 4 and 5 come out as the same picture and differ only in their
    // place in the sequence.
    const float reach[6] = {16.0f, 11.0f, 6.5f, 2.5f, 0.0f, 0.0f};
    Sprite& s = set.make("sspiston", 16, 32, 8, 8);
    s.precise = true;
    s.notes = "Piston, 16x32 with the origin at the centre of its own (top) cell. Frame 5: rest before "
              "the first stroke; frame 0: slammed down through the cell below; frames 1-3 retract; "
              "frame 4: rest after a stroke. A stroke plays 5,0,1,2,3,4 at 0.25.";
    for (int f = 0; f < 6; ++f) {
        Canvas& c = s.add_frame();
        const float ext = reach[f];
        // Rod first so the housing covers its top; the head goes over both.
        c.fill(Path::rect(6.2f, 12, 3.6f, ext + 2.5f), Paint::linear({6, 0}, kRim, {10, 0}, kLight));
        // Housing.
        block_body(c, 0, 0, 16, 2.5f);
        c.fill(Path::round_rect(3, 3, 10, 7.5f, 1.5f), kRim, 0.6f);
        c.fill(Path::round_rect(3.6f, 3.6f, 8.8f, 6.3f, 1.1f), kLight);
        // The arrow on the housing turns darker in the slam frame and keeps one colour in all the
        // others.
        c.fill(Path::polygon({{5.5f, 5}, {10.5f, 5}, {8, 8.6f}}), f == 0 ? kInk : kDeep);
        // Top edge of the head. The rod above ends at 14.5 + ext, 2 px below this line, so the 3.5
        // px high head overlaps it and no gap opens at any reach.
        const float hy = 12.5f + ext;
        c.fill(Path::round_rect(0.8f, hy, 14.4f, 3.5f, 1.0f), kRim);
        c.fill(Path::round_rect(1.4f, hy + 0.4f, 13.2f, 2.3f, 0.7f), Paint::linear({0, hy}, kWhite, {0, hy + 3.5f}, kMid));
        for (int i = 0; i < 4; ++i) c.fill(Path::rect(2.5f + float(i) * 3.3f, hy + 2.6f, 1.6f, 0.8f), kDeep);
        if (f == 0) {
            // Dust puffs where the head strikes.
            for (int k = 0; k < 2; ++k) {
                // One puff at each side of the cell. The smaller circle is offset towards the
                // middle, to 2.6 on the left and 13.4 on the right, so the pair is mirrored and
                // stays inside the image.
                const float x = k == 0 ? 1.0f : 15.0f;
                c.fill(Path::circle(x, 31.0f, 1.3f).append(Path::circle(x + (k ? -1.6f : 1.6f), 31.3f, 0.9f)), kWhite, 0.8f);
            }
        }
    }

    // Same size and origin as "sspiston", so the mask lines up with the picture when the two share
    // a position. The frame is left empty and the sprite is not drawn; its shape comes from the
    // box pushed below, one mask for its one frame.
    Sprite& up = set.make("sspistonupmask", 16, 32, 8, 8);
    up.precise = true;
    up.draw = false;
    up.notes = "Piston resting mask: its own cell and the retracted head (rows 0-15).";
    up.add_frame();
    up.masks.push_back(box_mask(16, 32, 0, 0, 15, 15));

    Sprite& down = set.make("sspistondownmask", 16, 32, 8, 8);
    down.precise = true;
    down.draw = false;
    down.notes = "Piston crushing mask: its own cell and the whole cell below (rows 0-31).";
    down.add_frame();
    // The corners are inclusive, so 15 and 31 cover the full 16 columns and 32 rows. The box also
    // takes in the space beside the rod, which the piston's picture leaves empty.
    down.masks.push_back(box_mask(16, 32, 0, 0, 15, 31));
}

void saw(SpriteSet& set) {
    Sprite& b = set.make("ssblade", 16, 16, 8, 8);
    b.precise = true;
    b.notes = "Saw blade of the saw arm (object ooblade); spun by rotation, one frame. Precise mask: the disc and teeth.";
    Canvas& c = b.add_frame();
    Path teeth;
    // Twelve teeth, 30 degrees apart and 22 degrees wide, leave gaps of 8 degrees. The tip lies
    // 0.12 radians, about 7 degrees, after the start of the tooth instead of at its middle, so the
    // teeth lean to one side. Sines are subtracted because y grows downwards.
    for (int i = 0; i < 12; ++i) {
        const float a0 = float(i) * 30.0f * kPi / 180.0f;
        const float a1 = a0 + 22.0f * kPi / 180.0f;
        teeth.add({{8 + 5.0f * std::cos(a0), 8 - 5.0f * std::sin(a0)},
                   {8 + 7.8f * std::cos(a0 + 0.12f), 8 - 7.8f * std::sin(a0 + 0.12f)},
                   {8 + 5.6f * std::cos(a1), 8 - 5.6f * std::sin(a1)}});
    }
    // The teeth's roots lie at radii 5.0 and 5.6, under the disc's 5.8, so teeth and disc join
    // without a gap. The tips reach 7.8, just within the 8 px from the centre to the edge. The
    // lighter face below has radius 5.0 and leaves a darker ring of 0.8.
    c.fill(teeth.append(Path::circle(8, 8, 5.8f)), rgb(0x9aa3ad));
    c.fill(Path::circle(8, 8, 5.0f), Paint::linear({3, 3}, rgb(0xf4f7fa), {13, 13}, rgb(0xb8c0c8)));
    c.fill(Path::arc(8, 8, 3.4f, 20, 160, 0.6f), kWhite, 0.9f);
    c.fill(Path::circle(8, 8, 1.8f), kDeep);
    c.fill(Path::circle(8, 8, 0.8f), kLight);
    c.outline(kInk.with_alpha(0.85f), 0.3f);
    b.tint = Tint::None;

    // The origin (3, 34) is at the lower end of the bar, which runs from y = 2 to 34. The bar's
    // length and this origin belong together: lengthening one alone would detach the arm from the
    // blade or the block.
    Sprite& arm = set.make("ssbladearm", 6, 36, 3, 34);
    arm.tint = Tint::None;
    arm.notes = "Arm from the blade to the saw block's centre: drawn at the blade with scale -1 x -1, so "
                "it points up from its origin (bottom) over 32 px.";
    Canvas& a = arm.add_frame();
    a.fill(Path::round_rect(1.6f, 2, 2.8f, 32, 1.4f), kDeep);
    a.fill(Path::round_rect(2.2f, 2.5f, 1.0f, 31, 0.5f), kRim);
    a.fill(Path::circle(3, 2.6f, 2.2f), kDeep);
    a.fill(Path::circle(3, 2.6f, 0.9f), kLight);
    a.fill(Path::circle(3, 33.6f, 1.6f), kInk);
}

void laser(SpriteSet& set) {
    Sprite& h = set.make("sslaserturret", 16, 16, 8, 8);
    h.notes = "Laser turret head, barrel pointing right at rotation 0; the game rotates and tints it.";
    Canvas& c = h.add_frame();
    // The barrel comes first, so the round hub drawn later covers its inner end. The hub is
    // centred on the origin (8, 8) and therefore stays in place while the head turns and the
    // barrel sweeps round it.
    c.fill(Path::round_rect(8, 5.6f, 7.6f, 4.8f, 1.2f), kRim);
    c.fill(Path::round_rect(8.4f, 6.2f, 6.8f, 3.6f, 0.9f), Paint::linear({0, 6}, kWhite, {0, 10}, kMid));
    c.fill(Path::rect(14.2f, 6.4f, 1.2f, 3.2f), kDeep);
    c.fill(Path::circle(8, 8, 4.6f), kRim);
    c.fill(Path::circle(8, 8, 3.9f), Paint::radial({7, 7}, 4.5f, kWhite, kMid));
    c.fill(Path::circle(8, 8, 1.6f), kDeep);
    c.fill(Path::circle(8, 8, 0.8f), kWhite);

    Sprite& beam = set.make("ssbeam", 16, 4, 0, 2);
    beam.notes = "Laser beam, 16 px long from its origin at the left middle; the game stretches it to "
                 "the beam's length and tints it red. 4 frames flicker, drawn at the turret's frame.";
    for (int f = 0; f < 4; ++f) {
        Canvas& b = beam.add_frame();
        // Half the beam's height. The remainder alternates by frame and the whole-number division
        // steps up after two frames, giving 1.6, 1.95, 1.8 and 2.15, so the flicker does not
        // simply switch between two widths.
        const float w = 1.6f + 0.35f * float(f % 2) + 0.2f * float(f / 2);
        // The three layers run the full 16 px with no cap or fade at the ends, so stretching the
        // image lengthwise leaves its look unchanged. The innermost stays 0.8 high in every frame
        // as a steady core.
        b.fill(Path::rect(0, 2 - w, 16, 2 * w), kWhite, 0.35f);
        b.fill(Path::rect(0, 2 - w * 0.55f, 16, w * 1.1f), kWhite, 0.7f);
        b.fill(Path::rect(0, 1.6f, 16, 0.8f), kWhite);
    }
}

void darts(SpriteSet& set) {
    Sprite& d = set.make("ssdart", 16, 16, 8, 8);
    d.precise = true;
    d.notes = "Dart (object oodart), pointing right; the game rotates it to its direction and tints it.";
    Canvas& c = d.add_frame();
    c.fill(Path::polygon({{2, 6}, {5, 8}, {2, 10}, {4.5f, 8}}), kRim);
    c.fill(Path::polygon({{1.5f, 5.8f}, {5.5f, 7.3f}, {5.5f, 8.7f}, {1.5f, 10.2f}, {3, 8}}), kRim);
    c.fill(Path::round_rect(4, 7.2f, 7, 1.6f, 0.8f), kDeep);
    // The whole tip is filled white and its lower half is then covered with a darker tone. The
    // dart is symmetrical about y = 8, the origin's row, so it keeps to its line when rotated.
    c.fill(Path::polygon({{10, 6.2f}, {14.5f, 8}, {10, 9.8f}}), kWhite);
    c.fill(Path::polygon({{10, 8}, {14.5f, 8}, {10, 9.8f}}), kMid);
    c.outline(kInk.with_alpha(0.9f), 0.3f);

    Sprite& hit = set.make("ssdarthit", 16, 16, 8, 8);
    hit.tint = Tint::None;
    hit.speed = 0.4f;
    hit.notes = "Dart hit puff (object oodarthit): 5 frames played once at 0.4.";
    for (int f = 0; f < 5; ++f) {
        Canvas& h = hit.add_frame();
        // Progress from 0 in the first frame to 1 in the last. The opacity falls with it from 1 to
        // 0.2, so the puff is still faintly visible when the final frame ends.
        const float t = float(f) / 4.0f;
        const float fade = 1.0f - t * 0.8f;
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * 60.0f * kPi / 180.0f + 0.3f;
            // The sparks move outwards and shorten: they cover 1.5 to 4 from the centre at the
            // start and 6 to 7 at the end. The ring below grows to a radius of 7 as well, so the
            // puff stays within its 16x16 image.
            const float r0 = 1.5f + t * 4.5f, r1 = r0 + 2.5f - t * 1.5f;
            h.fill(Path::line({8 + r0 * std::cos(a), 8 - r0 * std::sin(a)}, {8 + r1 * std::cos(a), 8 - r1 * std::sin(a)}, 1.1f - t * 0.5f),
                   rgb(0xfff3b0), fade);
        }
        h.fill(Path::circle(8, 8, 3.0f - t * 2.2f), kWhite, fade);
        h.fill(Path::ring(8, 8, 2.0f + t * 5.0f, 1.4f + t * 4.8f), kWhite, fade * 0.7f);
    }
}

// Bubbles rise from the pool surface in the cell below and pop; the image's
// origin is the centre of the cell above the pool, where the game draws it.
void bubbles(SpriteSet& set) {
    // Both kinds share the same drawing and differ in name, two colours and the word used in the
    // note. Another liquid needs one more row and a larger array size.
    const struct { const char* name; uint32_t fill, rim; const char* what; } kinds[2] = {
        {"sslavabubble", 0xffa12e, 0xffe27a, "lava"}, {"ssacidbubble", 0x7fd83a, 0xe4ff9a, "acid"}};
    for (const auto& k : kinds) {
        Sprite& s = set.make(k.name, 16, 20, 8, 8);
        s.tint = Tint::None;
        s.notes = std::string("Bubble over ") + k.what + ": 5 frames (swell, rise, pop), drawn at the cell above; the "
                  "bottom 4 rows overlap the pool's surface.";
        for (int f = 0; f < 5; ++f) {
            Canvas& c = s.add_frame();
            const Color fill = rgb(k.fill), rim = rgb(k.rim);
            if (f < 4) {
                // The bubble swells as it rises: over frames 0 to 3 the radius goes 1.6, 2.4, 3.2,
                // 4.0 and the centre 18, 14.8, 11.6, 8.4. It starts in the extra rows below 16,
                // over the pool, and x switches between 7.6 and 8.6 to make it wobble.
                const float r = 1.6f + float(f) * 0.8f;
                const float y = 18.0f - float(f) * 3.2f;
                const float x = 8.0f + (f % 2 ? 0.6f : -0.4f);
                c.fill(Path::circle(x, y, r), fill, 0.85f);
                c.fill(Path::ring(x, y, r, r - 0.6f), rim);
                c.fill(Path::circle(x - r * 0.35f, y - r * 0.35f, r * 0.28f), kWhite, 0.9f);
                if (f >= 2) c.fill(Path::circle(x + 3.5f, y + 3.0f, 0.7f), rim);
            } else {
                // The pop: six drops on a slightly flattened circle about (8, 7.5), close to where
                // the bubble of frame 3 was and about as wide, so the burst seems to come from it.
                for (int i = 0; i < 6; ++i) {
                    const float a = float(i) * 60.0f * kPi / 180.0f;
                    c.fill(Path::circle(8 + 4.5f * std::cos(a), 7.5f - 4.0f * std::sin(a), 0.7f), rim);
                }
                c.fill(Path::ring(8, 7.5f, 3.6f, 3.1f), rim, 0.6f);
            }
        }
    }
}

}  // namespace

// Each helper makes its own sprites and reads nothing from the others, so a new hazard only needs
// its function and a call here.
void add_hazards(SpriteSet& set) {
    piston(set);
    saw(set);
    laser(set);
    darts(set);
    bubbles(set);
}

}  // namespace artgen
