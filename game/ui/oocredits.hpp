// The credits screen: who made the game, by role, and the libraries and
// fonts it ships with their licences. Three blocks of text, each drawn
// twice at the same anchor: the headings in one colour, then the credits
// in another, one line under each heading.
#pragma once

#include "engine/runtime/instance.hpp"

namespace game {

class oocredits : public engine::Instance {
public:
    void on_draw(engine::DrawList&) override {}
    void on_draw_gui(engine::DrawList& list) override;
};

// The texts, "#" breaking the lines; each credit text starts with an empty
// line so that every credit falls under its heading.
inline constexpr const char* kCreditsLeftHeadings = "Programming####Sound and Music";
inline constexpr const char* kCreditsRightHeadings = "Art####Level Design####";
inline constexpr const char* kCreditsCentreHeadings = "Special Thanks";
inline constexpr const char* kCreditsLeft = "#Blockwright team####Blockwright team";
inline constexpr const char* kCreditsRight = "#Blockwright team####Blockwright team#and our playtesters";
// Lines 2 and 3 thank the libraries the game ships, line 4 its fonts, each
// with its licence; line 6 is the notice.
inline constexpr const char* kCreditsCentre =
    "#SDL2 (zlib licence), OpenAL Soft (LGPL 2.1+), libsodium (ISC)#"
    "nlohmann/json (MIT), stb (public domain / MIT)#"
    "Fonts: Comfortaa (SIL OFL 1.1), DejaVu Sans (Bitstream Vera)##"
    "Made by the Blockwright team";

}  // namespace game
