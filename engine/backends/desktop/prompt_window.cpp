/*
 * Shows a small window with a question and one line of editable text, and blocks until the player
 * confirms, cancels or closes it. Each turn of the loop redraws everything and then handles at
 * most one event, so typed is the only state that editing changes. Text is measured and drawn in
 * font units, and the renderer's scale turns these into pixels. The prompt may run before the game
 * has started SDL video or while it is using it, so video, text input and a quit request are
 * handed back as they were found.
 */
#include "engine/backends/desktop/prompt_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_easy_font.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {

// In pixels; at a scale of 2 the drawing area is 320 by 80 font units.
constexpr int window_width = 640;
constexpr int window_height = 160;
constexpr float text_scale = 2.0f;  // the vector font is about 7 pixels tall
constexpr float margin = 8.0f;      // in font units (before scaling)

// The font covers printable ASCII only and reads out of its tables for any
// other byte, so everything else is shown as '?' (the typed text itself
// keeps its real bytes).
std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (c != '\n' && (u < 32 || u > 126)) c = '?';
    }
    return out;
}

// Takes a copy because the font function wants a non-const pointer. The result is in font units,
// before scaling.
int text_width(std::string text) { return stb_easy_font_width(text.data()); }

void draw_text(SDL_Renderer* renderer, float x, float y, const std::string& text, SDL_Color colour) {
    std::string shown = printable(text);
    // The vertex data grows with the text, so the buffer does too; the font stops adding quads
    // once it is full.
    std::vector<char> vertices(shown.size() * 300 + 64);
    const int quads = stb_easy_font_print(x, y, shown.data(), nullptr, vertices.data(),
                                          static_cast<int>(vertices.size()));
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    // Every quad is an axis-aligned box: vertex 0 and vertex 2 are corners.
    for (int q = 0; q < quads; ++q) {
        // A vertex is 16 bytes, the size of four floats, and a quad has four of them, or 64 bytes.
        // Vertex 2 therefore starts at v[8].
        const auto* v = reinterpret_cast<const float*>(vertices.data() + q * 64);
        const float x0 = v[0], y0 = v[1], x1 = v[8], y1 = v[9];
        const SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRectF(renderer, &box);
    }
}

// The end of the typed text that fits in the box, so the caret stays visible.
std::string visible_tail(const std::string& text, int max_width) {
    std::size_t start = 0;
    while (start < text.size() && text_width(printable(text.substr(start)) + "_") > max_width) ++start;
    // The cut goes by bytes and can fall inside a UTF-8 sequence; the leftover bytes are drawn as
    // '?'.
    return text.substr(start);
}

// The prompt broken at spaces into lines that fit `max_width`, keeping its
// own line breaks; a word wider than a line stands alone on it.
std::string wrapped(const std::string& text, int max_width) {
    std::string out, line;
    std::size_t pos = 0;
    // The bound includes the text's size, so one last pass with an empty word still flushes the
    // line when the text ends in a space. With "a " the first pass only stores "a", and the second
    // writes it out.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", pos), text.size());
        const std::string word = text.substr(pos, end - pos);
        const std::string longer = line.empty() ? word : line + " " + word;
        // The test for an empty line lets an overlong word through; without it, a blank line would
        // be put out before that word.
        if (!line.empty() && text_width(printable(longer)) > max_width) {
            out += line + "\n";
            line = word;
        } else {
            line = longer;
        }
        // At a line break or the end of the text the pending line is complete, even if more words
        // would fit.
        if (end == text.size() || text[end] == '\n') {
            out += line;
            if (end < text.size()) out += "\n";
            line.clear();
        }
        pos = end + 1;
    }
    return out;
}

void draw(SDL_Renderer* renderer, const std::string& prompt, const std::string& typed) {
    const float logical_width = window_width / text_scale;
    SDL_SetRenderDrawColor(renderer, 32, 32, 40, 255);
    SDL_RenderClear(renderer);
    // 320 less two margins of 8 leaves 304 font units for both the prompt and the typed text.
    const int line_width = static_cast<int>(logical_width - 2 * margin);
    draw_text(renderer, margin, margin, wrapped(prompt, line_width), SDL_Color{230, 230, 230, 255});

    // Measured up from the bottom edge: 80 - 34 puts the typed text at 46 and the key hint at 62.
    const float box_y = window_height / text_scale - 34.0f;
    const SDL_FRect box{margin - 3, box_y - 3, logical_width - 2 * margin + 6, 13};
    SDL_SetRenderDrawColor(renderer, 12, 12, 16, 255);
    SDL_RenderFillRectF(renderer, &box);
    draw_text(renderer, margin, box_y, visible_tail(typed, line_width) + "_", SDL_Color{255, 255, 160, 255});
    draw_text(renderer, margin, box_y + 16, "Enter: OK    Escape: cancel", SDL_Color{150, 150, 150, 255});
    SDL_RenderPresent(renderer);
}

void erase_last_character(std::string& text) {
    // Remove a whole UTF-8 sequence, not just its last byte.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // What is left at the end is a lead byte or an ASCII character. For é, stored as C3 A9, the
    // loop removes A9 and this removes C3.
    if (!text.empty()) text.pop_back();
}

}  // namespace

std::optional<std::string> run_text_prompt(const std::string& title, const std::string& prompt,
                                           const std::string& initial_text) {
    // Remember whether video was already running, because only a subsystem started here may be
    // shut down here.
    const bool own_video = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (own_video && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "prompt window: no display (%s)\n", SDL_GetError());
        return std::nullopt;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          window_width, window_height, SDL_WINDOW_ALWAYS_ON_TOP);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "prompt window: could not open (%s)\n", SDL_GetError());
        // The window may exist even though its renderer failed, so it is released before
        // returning.
        if (window) SDL_DestroyWindow(window);
        if (own_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::nullopt;
    }
    SDL_RenderSetScale(renderer, text_scale, text_scale);
    SDL_RaiseWindow(window);
    const Uint32 window_id = SDL_GetWindowID(window);
    // The game may have text input on already; this decides whether it is switched off at the end.
    const SDL_bool text_input_was_on = SDL_IsTextInputActive();
    SDL_StartTextInput();

    std::string typed = initial_text;
    std::optional<std::string> answer;
    bool done = false, quit_requested = false;
    while (!done) {
        draw(renderer, prompt, typed);
        SDL_Event event;
        // With no event for 250 ms the loop goes round and redraws, which also restores a window
        // whose contents were lost.
        if (!SDL_WaitEventTimeout(&event, 250)) continue;
        // The prompt is modal: events meant for the game's window are dropped,
        // except a request to quit, which is handed back afterwards.
        switch (event.type) {
            case SDL_QUIT:
                quit_requested = true;
                done = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID == window_id && event.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
                break;
            case SDL_TEXTINPUT:
                // Text arrives here as UTF-8 with layout and shift already applied, which key
                // events do not give.
                if (event.text.windowID == window_id) typed += event.text.text;
                break;
            case SDL_KEYDOWN:
                if (event.key.windowID != window_id) break;
                switch (event.key.keysym.sym) {
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        // An empty line still counts as an answer here; only the other ways out
                        // return nothing.
                        answer = typed;
                        done = true;
                        break;
                    case SDLK_ESCAPE: done = true; break;
                    case SDLK_BACKSPACE: erase_last_character(typed); break;
                    case SDLK_v:
                        if ((event.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                            char* pasted = SDL_GetClipboardText();
                            for (const char* c = pasted; *c; ++c) {
                                // Line breaks are dropped, so pasting "a\nb" adds "ab" and the
                                // answer stays on one line.
                                if (*c != '\n' && *c != '\r') typed += *c;
                            }
                            // SDL allocates the clipboard text, and the caller has to free it.
                            SDL_free(pasted);
                        }
                        break;
                    default: break;
                }
                break;
            default: break;
        }
    }

    if (!text_input_was_on) SDL_StopTextInput();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    if (own_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Pushed back only if video was running before, so the game's own event loop can act on it.
    // Otherwise the caller just sees a cancelled prompt.
    if (quit_requested && !own_video) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    return answer;
}

}  // namespace engine
