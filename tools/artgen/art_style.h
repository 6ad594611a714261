// The game's shared look: palette and the recurring shapes (block bodies,
// button discs, icon glyphs) so every drawing module stays consistent.
#pragma once

#include "raster.h"

namespace artgen::style {

// Neutral tones for art that the colour theme tints (multiplied).
inline const Color kWhite = rgb(0xffffff);
inline const Color kLight = rgb(0xf2f2f0);
inline const Color kMid = rgb(0xd2d2d0);
inline const Color kRim = rgb(0xa9a9a8);
inline const Color kDeep = rgb(0x77777a);
inline const Color kInk = rgb(0x2b2d42);  // the one dark used for outlines and glyphs

// Own colours for art that is never tinted.
inline const Color kCoral = rgb(0xff6b5e);
inline const Color kTeal = rgb(0x2ec4b6);
inline const Color kGold = rgb(0xffc43d);
inline const Color kSky = rgb(0x5aa9e6);
inline const Color kPlum = rgb(0x8e5bd6);

// Rounded bevelled square filling (x, y, s, s): the base of every block.
void block_body(Canvas& c, float x = 0, float y = 0, float s = 16, float radius = 2.5f);
// Smaller engraved square motif (inset groove) used on plain blocks.
void engraved(Canvas& c, const Path& p, float depth = 0.5f);

// Round button of the GUI: a disc with a rim and soft shading, centred at (cx, cy).
void button_disc(Canvas& c, float cx, float cy, float r, Color face, Color rim);
// Rounded-rect button body.
void button_pill(Canvas& c, float x, float y, float w, float h, float r, Color face, Color rim);

// Icon glyphs drawn in `col`, centred at (cx, cy), fitting a box of size s.
void icon_play(Canvas& c, float cx, float cy, float s, Color col);
void icon_pause(Canvas& c, float cx, float cy, float s, Color col);
void icon_menu(Canvas& c, float cx, float cy, float s, Color col);
void icon_arrow_left(Canvas& c, float cx, float cy, float s, Color col);
void icon_restart(Canvas& c, float cx, float cy, float s, Color col);
void icon_trash(Canvas& c, float cx, float cy, float s, Color col, Color bg);
void icon_next(Canvas& c, float cx, float cy, float s, Color col);
void icon_note(Canvas& c, float cx, float cy, float s, Color col);
void icon_speaker(Canvas& c, float cx, float cy, float s, Color col, bool waves);
void icon_slash(Canvas& c, float cx, float cy, float s, Color col, Color bg);
void icon_gear(Canvas& c, float cx, float cy, float s, Color col, Color hole);
void icon_star(Canvas& c, float cx, float cy, float s, Color col);
void icon_hanger(Canvas& c, float cx, float cy, float s, Color col);

}  // namespace artgen::style
