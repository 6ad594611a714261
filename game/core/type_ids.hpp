// Object type numbers of the game.
//
// A few numbers are fixed because game code names types by number (the
// hazard family 8, the solid family 9, the player 14, the start block 33 and
// the boundary block 37); the block types oblock001..oblock028 therefore
// take 17..44 in code order. The rest are assigned here once, so every
// subsystem registers its types under a stable number.
#pragma once

#include "engine/runtime/types.hpp"

namespace game::type {

inline constexpr engine::TypeId ini = 0;
inline constexpr engine::TypeId ootransition = 1;
inline constexpr engine::TypeId controller_background = 2;
inline constexpr engine::TypeId controller_background_vec = 3;
inline constexpr engine::TypeId control = 4;
inline constexpr engine::TypeId controller_hud = 5;
inline constexpr engine::TypeId moobutton = 6;
inline constexpr engine::TypeId block_controller = 7;
inline constexpr engine::TypeId hazard = 8;       // the hazard family
inline constexpr engine::TypeId block_solid = 9;  // the solid family
inline constexpr engine::TypeId ooplaceableblock = 10;
inline constexpr engine::TypeId ooplacingblock = 11;
inline constexpr engine::TypeId oomovingblock = 12;
inline constexpr engine::TypeId ooplayerdead = 13;
inline constexpr engine::TypeId ooplayer = 14;
inline constexpr engine::TypeId ooplayerdeadparticle = 15;
inline constexpr engine::TypeId oodart = 16;

inline constexpr engine::TypeId first_block = 17;  // oblock001
inline constexpr engine::TypeId last_block = 44;   // oblock028
// Type number of "oblock" + code, for codes 1..28.
constexpr engine::TypeId oblock(int code) { return first_block + code - 1; }
inline constexpr engine::TypeId oblock016 = oblock(16);  // door
inline constexpr engine::TypeId oblock017 = oblock(17);  // start block (33)
inline constexpr engine::TypeId oblock021 = oblock(21);  // boundary block (37)
static_assert(oblock017 == 33 && oblock021 == 37);

inline constexpr engine::TypeId ooblade = 45;
inline constexpr engine::TypeId oodarthit = 46;
inline constexpr engine::TypeId controller_menu = 47;
inline constexpr engine::TypeId controller_transitionscreen = 48;
inline constexpr engine::TypeId controller_levelselect = 49;
inline constexpr engine::TypeId moolvlbutton = 50;
inline constexpr engine::TypeId mooquestion = 51;
inline constexpr engine::TypeId moopausemenu = 52;
inline constexpr engine::TypeId oocostumepreview = 53;
inline constexpr engine::TypeId oocredits = 54;
inline constexpr engine::TypeId ootute1 = 55;
inline constexpr engine::TypeId ootute2 = 56;
inline constexpr engine::TypeId ootute3 = 57;
inline constexpr engine::TypeId ootute4 = 58;
inline constexpr engine::TypeId controller_editor = 59;
inline constexpr engine::TypeId ooeditorblocks = 60;
inline constexpr engine::TypeId ooeditoravail = 61;

}  // namespace game::type
