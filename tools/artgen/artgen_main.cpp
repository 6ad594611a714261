// Art generator: draws every sprite of the game from code, bakes the fonts
// and writes atlas.png + manifest.json into the asset folder.
//
// Usage: bw_artgen <out_dir> <font0.ttf> <fnt_editor.ttf> <title.ttf>
#include <iostream>

#include "atlas_writer.h"
#include "sprite_set.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: bw_artgen <out_dir> <font0.ttf> <fnt_editor.ttf> <title.ttf>\n";
        return 2;
    }
    artgen::SpriteSet set;
    artgen::add_blocks(set);
    artgen::add_hazards(set);
    artgen::add_player(set);
    artgen::add_costumes(set);
    artgen::add_gui(set, argv[4]);
    artgen::add_backdrops(set);

    // font0 serves the GUI layer (320 x 240 drawn at 2x or more), fnt_editor
    // the 800 x 800 editor drawn 1:1; both carry extra texels for sharp scaling.
    const std::vector<artgen::FontSpec> fonts = {
        {"font0", argv[2], 12.0f, 4},
        {"fnt_editor", argv[3], 12.0f, 2},
    };
    return artgen::write_atlas(set, fonts, argv[1]) ? 0 : 1;
}
