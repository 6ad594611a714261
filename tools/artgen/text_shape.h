// Turns a line of text into a vector path using a TrueType font's outlines,
// so titles can be drawn with the same fills, outlines and shadows as shapes.
#pragma once

#include <string>

#include "raster.h"

namespace artgen {

// Path of `text` with its baseline starting at (x, y), `size` world pixels tall
// (pixel height as stb_truetype measures it), letters spread by `tracking`.
// `width` receives the advance width. An unreadable font gives an empty path.
Path text_path(const std::string& ttf, const std::string& text, float x, float y, float size,
               float tracking, float* width);

}  // namespace artgen
