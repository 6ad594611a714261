// The desktop window's size and fullscreen choice, kept between runs in a
// small INI file in the save area ("window.ini"), so the game opens the way
// the player left it.
#pragma once

#include <string>

namespace engine {

struct WindowMemory {
    // The size the player gave the window by hand; 0 x 0 when they never
    // resized it, and the game's display fitting chooses the size.
    int width = 0, height = 0;
    bool fullscreen = false;

    bool has_size() const { return width > 0 && height > 0; }
};

// Never fails: a missing or damaged file, or a size outside what a screen
// can show, reads as "nothing remembered" for that value.
WindowMemory load_window_memory(const std::string& path);
bool save_window_memory(const std::string& path, const WindowMemory& memory);

}  // namespace engine
