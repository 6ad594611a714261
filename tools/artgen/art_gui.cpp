// GUI art: in-level and menu buttons, HUD pieces, medals, panels, dialog
// background, title images, wardrobe arrows and the tutorial fingers.
// Sizes are in GUI pixels (the 320 x 240 overlay), except the few images the
// game draws in the world (placement marker, door arrow, tutorial finger).
#include <algorithm>
#include <cmath>
#include <string>

#include "art_style.h"
#include "sprite_set.h"
#include "text_shape.h"

namespace artgen {

using namespace style;

namespace {

// Creates the sprite through set.make and then overwrites its tint, which each caller here has to
// choose. The reference points at the sprite held by the set, so further fields such as notes,
// precise and speed can be filled in by the caller before or after its frames are added.
Sprite& gui(SpriteSet& set, const std::string& name, int w, int h, int ox, int oy, Tint tint) {
    Sprite& s = set.make(name, w, h, ox, oy);
    s.tint = tint;
    return s;
}

// The in-level and menu round buttons: 40 x 40, origin at the top-left corner
// because the game places them by their corner along the screen's top edge.
template <class F>
void round_button(SpriteSet& set, const std::string& name, Color face, const std::string& notes, F icon) {
    // The icon callback receives the canvas and the face colour. Icons that need to paint in the
    // button's own colour, such as the trash can and the slash, use that second argument; the
    // others ignore it.
    Sprite& s = gui(set, name, 40, 40, 0, 0, Tint::None);
    s.notes = notes + " 40x40 round button, origin at its top-left corner; drawn untinted.";
    Canvas& c = s.add_frame();
    // The rim shade is derived from the face, so a button needs one colour. The disc spans 3.5 to
    // 36.5 across and 3 to 36 down, which leaves about 3 px on every side for the outline.
    button_disc(c, 20, 19.5f, 16.5f, face, shade(face, 0.75f));
    icon(c, face);
    // Comes after the icon callback, so the outline is worked out from the finished picture rather
    // than from the bare disc.
    c.outline(kInk, 1.0f);
}

// Each call supplies a sprite name, a face colour, a note and a small lambda that draws the white
// icon. The disc is centred at (20, 19.5), so icon positions are given relative to that point,
// with small shifts for shapes that are not symmetrical.
void level_buttons(SpriteSet& set) {
    const Color green = rgb(0x3cc47c), sky = kSky, coral = kCoral, gold = kGold, plum = kPlum, teal = kTeal;
    round_button(set, "ssplay", green, "Play: enter play mode.", [](Canvas& c, Color) { icon_play(c, 21.5f, 19.5f, 20, kWhite); });
    round_button(set, "sspause", gold, "Stop play and return to placing blocks.", [](Canvas& c, Color) { icon_pause(c, 20, 19.5f, 20, kWhite); });
    // Go by the note and the icon here, not by the name: "ssclear" carries the restart icon, while
    // "ssrespawn" on the next line carries the trash can. Swapping the pictures to match the names
    // would put the wrong icon on both buttons.
    round_button(set, "ssclear", sky, "Restart the attempt / replay the level.", [](Canvas& c, Color) { icon_restart(c, 20, 19.5f, 24, kWhite); });
    round_button(set, "ssrespawn", coral, "Clear all placed blocks (place mode).", [](Canvas& c, Color f) { icon_trash(c, 20, 19.0f, 26, kWhite, f); });
    round_button(set, "ssback", plum, "Menu: opens the pause menu in a level, goes to the menus elsewhere.", [](Canvas& c, Color) { icon_menu(c, 20, 19.5f, 20, kWhite); });
    round_button(set, "ssbackleft", plum, "Back one screen (menus, pause menu, zoomed-out view).", [](Canvas& c, Color) { icon_arrow_left(c, 20, 19.5f, 24, kWhite); });
    round_button(set, "ssnextlevel", teal, "Next level.", [](Canvas& c, Color) { icon_next(c, 21, 19.5f, 22, kWhite); });
    round_button(set, "ssguimusicon", teal, "Music is on (click to switch off).", [](Canvas& c, Color) { icon_note(c, 20, 19.5f, 24, kWhite); });
    // The slash is drawn after the note so that it crosses over it, and it is handed the grey face
    // colour as well as white. The sound-off button is built the same way.
    round_button(set, "ssguimusicoff", rgb(0x9aa0a8), "Music is off (click to switch on).", [](Canvas& c, Color f) {
        icon_note(c, 20, 19.5f, 24, kWhite);
        icon_slash(c, 20, 19.5f, 24, kWhite, f);
    });
    round_button(set, "ssguisoundon", sky, "Sound effects are on.", [](Canvas& c, Color) { icon_speaker(c, 20, 19.5f, 26, kWhite, true); });
    round_button(set, "ssguisoundoff", rgb(0x9aa0a8), "Sound effects are off.", [](Canvas& c, Color f) {
        icon_speaker(c, 18, 19.5f, 26, kWhite, false);
        icon_slash(c, 20, 19.5f, 24, kWhite, f);
    });
    // Same icon, size and position as "ssrespawn"; the red face in place of coral is what tells
    // the two apart.
    round_button(set, "ssclearsave", rgb(0xe63946), "Reset all progress (asks first).", [](Canvas& c, Color f) {
        icon_trash(c, 20, 19.0f, 26, kWhite, f);
    });
}

// The faces use the neutral style colours kLight, kRim, kMid and kInk instead of the bright ones,
// because these sprites are marked Tint::Theme and get their colour when they are drawn.
void menu_buttons(SpriteSet& set) {
    Sprite& o = gui(set, "ssguioptions", 40, 40, 0, 0, Tint::Theme);
    o.notes = "Options button (main menu), 40x40, origin top-left, tinted by the theme.";
    {
        Canvas& c = o.add_frame();
        button_disc(c, 20, 19.5f, 16.5f, kLight, kRim);
        icon_gear(c, 20, 19.5f, 24, kInk, kLight);
        c.outline(kInk, 1.0f);
    }

    Sprite& m = gui(set, "ssmmainbutton", 96, 96, 48, 48, Tint::Theme);
    // Asks for a mask that follows the picture, so the empty corners of the 96x96 image do not
    // count as part of the button.
    m.precise = true;
    m.notes = "Main menu play button, 96x96 centred, tinted; its precise mask is the disc.";
    {
        Canvas& c = m.add_frame();
        button_disc(c, 48, 47, 44, kLight, kRim);
        c.fill(Path::ring(48, 47, 36, 33), kMid);
        icon_play(c, 52, 47, 48, kInk);
        c.outline(kInk, 1.2f);
    }

    // One table drives both pills. The icon field selects the picture: 0 is the hanger and
    // anything else is the star, so a third entry would need its own branch below.
    const struct { const char* name; const char* notes; int icon; } pills[2] = {
        {"ssmratemask", "Main menu wardrobe button (costumes), 64x40 centred, tinted.", 0},
        {"ssmcreditmask", "Main menu credits button, 64x40 centred, tinted.", 1}};
    for (const auto& p : pills) {
        Sprite& s = gui(set, p.name, 64, 40, 32, 20, Tint::Theme);
        s.notes = p.notes;
        Canvas& c = s.add_frame();
        button_pill(c, 2, 2, 60, 36, 14, kLight, kRim);
        if (p.icon == 0)
            icon_hanger(c, 32, 20, 30, kInk);
        else
            icon_star(c, 32, 19, 26, kInk);
        c.outline(kInk, 1.0f);
    }

    Sprite& w = gui(set, "ssmworld_square", 96, 64, 48, 32, Tint::Theme);
    w.notes = "World button, 96x64 centred, tinted. Frame 0 shows a square; frames 1-3 a circle, a "
              "triangle and a polygon for worlds 2-4, should a screen want them.";
    // The frame number selects the shape, so the order of the cases has to stay in step with the
    // world numbers given in the notes: frame 0 for world 1, up to frame 3 for world 4.
    for (int f = 0; f < 4; ++f) {
        Canvas& c = w.add_frame();
        button_pill(c, 2, 2, 92, 60, 10, kLight, kRim);
        const Color ink = kInk;
        switch (f) {
            case 0: c.fill(Path::round_rect(36, 14, 24, 24, 3), ink); break;
            case 1: c.fill(Path::circle(48, 26, 13), ink); break;
            // A triangle with its corners 15 from the centre has its flat sides only 7.5 away, so
            // it looks off balance when centred like the others. Its centre is therefore at 28, 2
            // px lower than the circle's and the hexagon's 26.
            case 2: c.fill(Path::regular(48, 28, 15, 3, 90), ink); break;
            case 3: c.fill(Path::regular(48, 26, 14, 6, 0), ink); break;
        }
        // One highlight position is shared by the four frames; it goes on after the shape, since
        // the shape would cover it.
        c.fill(Path::circle(44, 22, 3), kWhite, 0.5f);
        c.outline(kInk, 1.0f);
    }

    Sprite& l = gui(set, "sslevelbutton", 44, 44, 22, 22, Tint::Theme);
    l.notes = "Level button of the level select, 44x44 centred; tinted by the level's state, the "
              "medal goes at its upper right and the number at its lower left.";
    {
        Canvas& c = l.add_frame();
        button_pill(c, 2, 2, 40, 40, 8, kLight, kRim);
        // A small mark at the lower right, covering 27 to 36 across and 26 to 35 down. That keeps
        // it clear of the medal at the upper right and the number at the lower left.
        c.fill(Path::round_rect(27, 26, 9, 9, 2), kMid);
        c.outline(kInk, 1.0f);
    }

    for (int k = 0; k < 2; ++k) {
        Sprite& a = gui(set, k == 0 ? "ssarrowleft" : "ssarrowright", 24, 24, 12, 12, Tint::Theme);
        a.notes = "Wardrobe arrow, 24x24 centred, tinted.";
        Canvas& c = a.add_frame();
        button_disc(c, 12, 11.5f, 10.5f, kLight, kRim);
        // The sign mirrors the chevron about x = 12. For the left arrow d is -1, which puts the
        // ends at 14.2 and the tip at 9.2; for the right arrow the ends are at 9.8 and the tip at
        // 14.8.
        const float d = k == 0 ? -1.0f : 1.0f;
        c.fill(Path::stroke({{12 - d * 2.2f, 6.5f}, {12 + d * 2.8f, 11.5f}, {12 - d * 2.2f, 16.5f}}, 3.2f), kInk);
        c.outline(kInk, 0.8f);
    }
}

void hud(SpriteSet& set) {
    for (int k = 0; k < 2; ++k) {
        // The second pass makes the wide jump button, the first the square touch button. The
        // origin arguments are half of each size, so a change of size needs the matching origin
        // changed too.
        const bool big = k == 1;
        Sprite& s = gui(set, big ? "ssguibutton_big_vec" : "ssguibutton_vec", big ? 80 : 64, big ? 40 : 64, big ? 40 : 32,
                        big ? 20 : 32, Tint::Theme);
        s.notes = big ? "One-handed jump button, 80x40 centred, arrow up; tinted."
                      : "Touch button, 64x64 centred, arrow pointing right at rotation 0; tinted.";
        Canvas& c = s.add_frame();
        // Body and border are measured from the sprite's own size, so the same two fills serve
        // both buttons. The chevrons below have fixed coordinates and do not follow a change of
        // size.
        const float w = float(s.w), h = float(s.h);
        c.fill(Path::round_rect(2, 2, w - 4, h - 4, 14), kWhite, 0.55f);
        // Draws only a border: the inner rectangle's contour is cut out of the outer one as a
        // hole. The inset is 3 px and the inner corner radius is 11 instead of 14, which keeps the
        // border equally thick round the corners.
        c.fill(Path::round_rect(2, 2, w - 4, h - 4, 14).hole(Path::round_rect(5, 5, w - 10, h - 10, 11).contours[0]), kWhite, 0.9f);
        if (big)
            c.fill(Path::stroke({{28, 26}, {40, 14}, {52, 26}}, 6), kInk);
        else
            c.fill(Path::stroke({{26, 18}, {40, 32}, {26, 46}}, 6), kInk);
        c.outline(kInk.with_alpha(0.6f), 0.8f);
    }

    Sprite& p = gui(set, "sspanel", 40, 480, 0, 0, Tint::None);
    p.notes = "Palette panel behind the block icons, 40 wide and tall enough for any screen; origin top-left.";
    {
        Canvas& c = p.add_frame();
        // The rectangle starts at -10 and ends at 39 across and 490 down, so its rounded corners
        // fall outside the 40x480 image. What remains is a plain strip with a straight right edge
        // at x = 39.
        c.fill(Path::round_rect(-10, -10, 49, 500, 10), Paint::linear({0, 0}, rgb(0xffffff), {40, 0}, rgb(0xe8eaee)));
        c.fill(Path::rect(37.5f, 0, 1.5f, 480), kRim);
        // Twelve slots at a pitch of 40 fill the height exactly, 12 * 40 = 480. Slot 0 covers 4 to
        // 36 and slot 11 covers 444 to 476. The pitch equals the 40 px size of the selection glow
        // below.
        for (int i = 0; i < 12; ++i) c.fill(Path::round_rect(4, float(i) * 40 + 4, 32, 32, 6), rgb(0xdfe2e8), 0.8f);
    }

    Sprite& g = gui(set, "ssselectionglow", 40, 40, 0, 0, Tint::None);
    g.notes = "Glow behind the palette entry being dragged, 40x40, origin top-left.";
    {
        Canvas& c = g.add_frame();
        // The furthest point of the rounded square is about 23.1 from its centre, inside the
        // gradient's radius of 26, so the fade is still running at the corners and does not
        // flatten out before the edge.
        c.fill(Path::round_rect(1, 1, 38, 38, 9), Paint::radial({20, 20}, 26, rgb(0xfff3b0, 0.95f), rgb(0xffc43d, 0.2f)));
        c.fill(Path::round_rect(1, 1, 38, 38, 9).hole(Path::round_rect(3, 3, 34, 34, 7).contours[0]), kGold);
    }

    Sprite& b = gui(set, "ssbackingrectangle", 96, 24, 48, 12, Tint::None);
    b.notes = "Backing of the score (medal + count), 96x24 centred; dark so white text reads on it.";
    {
        Canvas& c = b.add_frame();
        c.fill(Path::round_rect(1, 1, 94, 22, 11), kInk, 0.6f);
        // The hole is inset by 1.2 on all sides: 94 - 2.4 = 91.6, 22 - 2.4 = 19.6 and 11 - 1.2 =
        // 9.8. A radius of half the height gives the bar its semicircular ends.
        c.fill(Path::round_rect(1, 1, 94, 22, 11).hole(Path::round_rect(2.2f, 2.2f, 91.6f, 19.6f, 9.8f).contours[0]), kWhite, 0.35f);
    }

    Sprite& m = gui(set, "ssparsquare", 16, 16, 8, 8, Tint::None);
    m.notes = "Medal: frame 0 gold, 1 silver, 2 bronze. 16x16 centred.";
    // One row per frame, in the order gold, silver, bronze. The first colour is the light face and
    // the second the dark one, used for the edge and for the star's lower layer.
    const uint32_t faces[3][2] = {{0xffe066, 0xe8a317}, {0xf1f3f6, 0xa8b0bb}, {0xf2b27a, 0xb86b32}};
    for (int f = 0; f < 3; ++f) {
        Canvas& c = m.add_frame();
        c.fill(Path::round_rect(1, 1, 14, 14, 3.5f), rgb(faces[f][1]));
        // Laid over the dark square so that 1 px of it shows at the top and sides and 1.4 px at
        // the bottom, which gives the medal a thicker lower edge.
        c.fill(Path::round_rect(2, 2, 12, 11.6f, 2.8f), Paint::linear({0, 2}, rgb(faces[f][0]), {0, 14}, shade(rgb(faces[f][0]), 0.9f)));
        c.fill(Path::star(8, 8, 4.6f, 2.0f, 5, 90), rgb(faces[f][1]));
        c.fill(Path::star(8, 7.6f, 4.0f, 1.7f, 5, 90), kWhite, 0.85f);
        c.outline(kInk, 0.5f);
    }

    Sprite& d = gui(set, "ssdoorind", 16, 16, 8, 8, Tint::None);
    d.notes = "Arrow towards the door when it is off screen; points right at rotation 0 (world pixels).";
    {
        Canvas& c = d.add_frame();
        // The outline is symmetrical about y = 8, the row of the origin, so the arrow stays
        // centred on its position when it is turned towards the door.
        c.fill(Path::polygon({{2, 5.5f}, {9, 5.5f}, {9, 2.5f}, {14.5f, 8}, {9, 13.5f}, {9, 10.5f}, {2, 10.5f}}), kWhite);
        c.outline(kInk, 0.6f);
    }

    Sprite& pl = gui(set, "ssguiplaceable", 16, 16, 0, 0, Tint::None);
    pl.notes = "Placement marker over the target cell (world pixels, origin top-left): frame 0 free, frame 1 taken.";
    for (int f = 0; f < 2; ++f) {
        Canvas& c = pl.add_frame();
        const Color col = f == 0 ? rgb(0x3cc47c) : rgb(0xe63946);
        // The faint 0.25 fill lets the cell underneath show through; the border on the next line
        // is at full strength so that the marker still reads clearly.
        c.fill(Path::round_rect(0.5f, 0.5f, 15, 15, 2.5f), col, 0.25f);
        c.fill(Path::round_rect(0.5f, 0.5f, 15, 15, 2.5f).hole(Path::round_rect(1.6f, 1.6f, 12.8f, 12.8f, 1.6f).contours[0]), col);
        // The taken state adds a cross, so it can be told from the free one by shape and not by
        // colour alone.
        if (f == 1) c.fill(Path::line({5, 5}, {11, 11}, 1.4f).append(Path::line({11, 5}, {5, 11}, 1.4f)), col);
    }

    Sprite& dl = gui(set, "ssdialogueback", 240, 150, 120, 75, Tint::Theme);
    dl.notes = "Dialog and pause-menu background, 240x150 centred; drawn tinted and half transparent.";
    {
        Canvas& c = dl.add_frame();
        // Painted from back to front. The shadow ends at y = 148 and the rim at 144, so 4 px of
        // shadow show below the panel; the face is inset by 3 px, which leaves the rim visible all
        // round.
        c.fill(Path::round_rect(2, 4, 236, 144, 16), kInk, 0.35f);
        c.fill(Path::round_rect(2, 2, 236, 142, 16), kRim);
        c.fill(Path::round_rect(5, 5, 230, 136, 13), Paint::linear({0, 0}, kWhite, {0, 150}, kLight));
        c.fill(Path::round_rect(14, 12, 212, 4, 2), kMid);
    }
}

void titles(SpriteSet& set, const std::string& font) {
    Sprite& t = gui(set, "ssmaintitle_vec", 280, 84, 140, 42, Tint::None);
    t.notes = "Main title, 280x84 centred: the game's name under the four world shapes.";
    {
        Canvas& c = t.add_frame();
        // Fit the name into the width, then split its colours at "WRIGHT".
        float w_block = 0, w_all = 0;
        // This call is made for the width it writes to w_all; the returned path is dropped. The
        // next line scales the size down if the name is wider than 266, which leaves 7 px at each
        // side of the 280 px image. A width of 300 gives 40 * 266 / 300 = 35.5, while a width of
        // 200 would give 53.2 and is held at 40.
        text_path(font, "BLOCKWRIGHT", 0, 0, 40, 1.0f, &w_all);
        const float size = std::min(40.0f, 40.0f * 266.0f / w_all);
        // Measured again at the final size, because the centring below needs the true width and
        // not the one found at size 40. The width of "BLOCK" alone then tells where the second
        // colour has to start.
        text_path(font, "BLOCKWRIGHT", 0, 0, size, 1.0f, &w_all);
        text_path(font, "BLOCK", 0, 0, size, 1.0f, &w_block);
        const float x0 = 140 - w_all / 2, base = 74;
        // The letters get a layer of their own, so their outline and shadow are made from the
        // letters alone and the shapes can have thinner ones.
        Canvas letters(280, 84, 4);
        letters.fill(text_path(font, "BLOCK", x0, base, size, 1.0f, nullptr), Paint::linear({0, 46}, kWhite, {0, 76}, rgb(0xe3e8f2)));
        letters.fill(text_path(font, "WRIGHT", x0 + w_block + 1.0f, base, size, 1.0f, nullptr),
                     Paint::linear({0, 46}, rgb(0xffe27a), {0, 76}, rgb(0xf5a623)));
        letters.outline(kInk, 2.4f);
        // The shadow follows the outline, so it is cast by the outlined letters and not by the
        // bare ones.
        letters.shadow(kInk.with_alpha(0.45f), 0, 3, 2);
        // The four worlds' shapes, tilted a little like toy blocks.
        const float y = 22, step = 34, sx = 140 - 1.5f * step;
        Canvas shapes(280, 84, 4);
        // The square is built around (0, 0) and moved afterwards, because the rotation turns about
        // the origin. Moving it first would swing it away from its place in the row.
        shapes.fill(Path::round_rect(-9, -9, 18, 18, 3).transformed(Xform::rotate_deg(-8).then(Xform::translate(sx, y))), kCoral);
        shapes.fill(Path::circle(sx + step, y - 1, 9.5f), kGold);
        shapes.fill(Path::regular(sx + 2 * step, y + 1.5f, 11.5f, 3, 96), kTeal);
        shapes.fill(Path::regular(sx + 3 * step, y, 10, 6, 10), kSky);
        for (int i = 0; i < 4; ++i) shapes.fill(Path::circle(sx + float(i) * step - 3, y - 4, 2.2f), kWhite, 0.6f);
        shapes.outline(kInk, 1.8f);
        shapes.shadow(kInk.with_alpha(0.4f), 0, 2.5f, 1.5f);
        // The shapes go down first, so the letters stay whole wherever the two layers or their
        // shadows meet.
        c.blit(shapes, 0, 0);
        c.blit(letters, 0, 0);
    }

    Sprite& ws = gui(set, "ssworldselect_vec", 200, 40, 100, 20, Tint::None);
    ws.notes = "World select title, 200x40 centred.";
    {
        Canvas& c = ws.add_frame();
        float w = 0;
        // Only the width is wanted here, to centre the text about x = 100. Unlike the main title
        // the size stays at 22 whatever the result, so a font change has to be checked against the
        // 200 px width.
        text_path(font, "SELECT WORLD", 0, 0, 22, 0.8f, &w);
        Canvas letters(200, 40, 4);
        letters.fill(text_path(font, "SELECT WORLD", 100 - w / 2, 28, 22, 0.8f, nullptr), kWhite);
        letters.outline(kInk, 1.6f);
        letters.shadow(kInk.with_alpha(0.5f), 0, 2, 1.2f);
        c.blit(letters, 0, 0);
    }
}

// A cartoon glove pointing up-left; the fingertip is the image's origin.
void finger_shape(Canvas& c, float dx, float dy) {
    // Works on a separate layer with the target's resolution, so the outline runs round the glove
    // alone and leaves anything already on the target, such as the tap ripple, as it is. The layer
    // is fixed at 16x20, the size of both finger sprites.
    Canvas h(16, 20, c.tpp());
    h.push(Xform::translate(dx, dy));
    // The fingertip's top middle is at (5.2, 1), which matches the sprites' origin of (5, 1).
    // Moving this shape means moving that origin too. The white parts overlap and merge, so the
    // outline follows their common edge.
    h.fill(Path::round_rect(3.6f, 1.0f, 3.2f, 9.0f, 1.6f), kWhite);          // index finger
    h.fill(Path::round_rect(4.0f, 7.0f, 9.5f, 8.5f, 3.2f), kWhite);          // palm and folded fingers
    h.fill(Path::round_rect(11.0f, 8.5f, 3.4f, 3.0f, 1.4f), kWhite);         // thumb
    h.fill(Path::round_rect(5.5f, 15.0f, 7.0f, 3.0f, 1.0f), rgb(0xdfe3ea));  // cuff
    for (int i = 0; i < 2; ++i) h.fill(Path::arc(7.5f + float(i) * 2.2f, 9.5f, 1.1f, 200, 340, 0.35f), kRim);
    h.pop();
    h.outline(kInk, 0.55f);
    c.blit(h, 0, 0);
}

void fingers(SpriteSet& set) {
    Sprite& f = gui(set, "sstutfinger", 16, 20, 5, 1, Tint::None);
    f.notes = "Tutorial pointing hand, 16x20, origin at the fingertip.";
    finger_shape(f.add_frame(), 0, 0);

    Sprite& p = gui(set, "sstutfingerplay", 16, 20, 5, 1, Tint::None);
    p.speed = 0.2f;
    p.notes = "Tutorial tapping hand, 6-frame loop (0.2 per frame): presses, ripples, lifts. Origin at the fingertip.";
    // How far the hand is pushed down in each frame. The call below subtracts 0.8, so the offsets
    // run -0.8, 0, 0.8, 0.8, 0, -0.8 and the hand moves equally far to both sides of its resting
    // place. First and last values are equal, which makes the loop join smoothly.
    const float press[6] = {0, 0.8f, 1.6f, 1.6f, 0.8f, 0};
    for (int k = 0; k < 6; ++k) {
        Canvas& c = p.add_frame();
        // The ripple starts with the deepest press. In frames 2, 3 and 4 its radius is 1.5, 2.9
        // and 4.3 and its opacity 1, 0.7 and 0.4. It is drawn before the hand, which therefore
        // covers part of it.
        if (k >= 2 && k <= 4) {
            const float r = 1.5f + float(k - 2) * 1.4f;
            c.fill(Path::ring(5.2f, 2.0f, r, r - 0.6f), kWhite, 1.0f - float(k - 2) * 0.3f);
        }
        finger_shape(c, 0, press[k] - 0.8f);
    }
}

}  // namespace

// The helpers do not use each other's sprites, so their order matters only for the order in which
// the set receives them. The font is passed on to titles alone and reaches text_path unchanged.
void add_gui(SpriteSet& set, const std::string& title_font) {
    level_buttons(set);
    menu_buttons(set);
    hud(set);
    titles(set, title_font);
    fingers(set);
}

}  // namespace artgen
