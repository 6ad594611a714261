// bw_wavesheet: draws the waveform of every sound in a built asset folder
// into one PNG contact sheet, so a person can see at a glance that each sound
// exists, how long it is, how loud it is and whether it is clipped.
//
//   bw_wavesheet <asset dir> <out.png>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop
#include <stb/stb_image_write.h>

#include "wav_file.hpp"

namespace {

constexpr int columns = 4, cell_w = 480, cell_h = 110, label_h = 22, margin = 6;

struct rgb { uint8_t r, g, b; };
constexpr rgb background{24, 26, 32}, panel{36, 39, 48}, axis{70, 74, 88}, text_colour{230, 232, 240},
    one_shot{110, 200, 255}, looping{130, 235, 140}, music{255, 190, 90}, clipped{255, 70, 70};

// An RGB image, three bytes a pixel in rows without padding, which is the layout the PNG writer is
// given at the end. Drawing goes through `fill`, whose rectangles exclude x1 and y1 and are cut to
// the image, so callers may pass coordinates outside it.
struct canvas {
    int w, h;
    std::vector<uint8_t> px;
    canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 3) {}
    void fill(int x0, int y0, int x1, int y1, rgb c) {
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
                p[0] = c.r; p[1] = c.g; p[2] = c.b;
            }
    }
    // stb_easy_font gives quads; drawn here at twice their size.
    void text(int x, int y, const std::string& s, rgb c) {
        // Room for 937 quads of 64 bytes. Being static, it is shared by every canvas and
        // overwritten by each call.
        static char buffer[60000];
        // The font call takes a non-const pointer, so it gets a copy.
        std::string copy = s;
        int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof(buffer));
        const float* v = reinterpret_cast<const float*>(buffer);
        for (int q = 0; q < quads; ++q) {
            const float* a = v + q * 16;  // four vertices of x, y, z, colour
            int x0 = static_cast<int>(a[0]), y0 = static_cast<int>(a[1]);
            // Each vertex takes the space of four floats, so index 8 is the third vertex, the
            // corner opposite the first.
            int x1 = static_cast<int>(a[8]), y1 = static_cast<int>(a[9]);
            fill(x + 2 * x0, y + 2 * y0, x + 2 * x1, y + 2 * y1, c);
        }
    }
};

// Draws one vertical bar per pixel column, from the lowest to the highest sample of the frames
// that fall in it. Channels are merged into the same bar.
void draw_wave(canvas& img, const soundgen::wav_data& wav, int x0, int y0, int w, int h, rgb colour) {
    int mid = y0 + h / 2;
    img.fill(x0, mid, x0 + w, mid + 1, axis);
    long frames = wav.frames();
    if (frames == 0) return;
    for (int col = 0; col < w; ++col) {
        // Neighbouring columns share out the frames without gaps: 46800 frames over 468 columns
        // give 100 each. A sound with fewer frames than columns still gets one frame per column,
        // so frames repeat and the scan below is never empty.
        long a = frames * col / w, b = std::max(a + 1, frames * (col + 1) / w);
        // Starting with the limits reversed lets the first sample replace both.
        float lo = 1, hi = -1;
        for (long f = a; f < b; ++f)
            for (int c = 0; c < wav.channels; ++c) {
                float s = wav.samples[f * wav.channels + c];
                lo = std::min(lo, s);
                hi = std::max(hi, s);
            }
        // The threshold sits below 1 because a full-scale sample of 32767 reads back as 32767 /
        // 32768, just short of 1.
        bool clip = hi >= 0.999f || lo <= -0.999f;
        // y grows downwards, so the highest sample gives the top. With h = 76 a value of 1 reaches
        // 37 rows above the middle; silence still draws one row, through the + 1 on `bottom`.
        int top = mid - static_cast<int>(std::lround(hi * (h / 2 - 1)));
        int bottom = mid - static_cast<int>(std::lround(lo * (h / 2 - 1)));
        img.fill(x0 + col, top, x0 + col + 1, bottom + 1, clip ? clipped : colour);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bw_wavesheet <asset dir> <out.png>\n");
        return 2;
    }
    std::string dir = argv[1], out = argv[2];
    std::ifstream in(dir + "/sounds.json");
    // With exceptions turned off, a missing file or bad JSON gives a discarded value, which the
    // next test catches along with a wrong layout.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
        std::fprintf(stderr, "bw_wavesheet: cannot read %s/sounds.json\n", dir.c_str());
        return 1;
    }
    const auto& sounds = doc["sounds"];
    // Rounds up, so 9 sounds take 3 rows. The extra 30 pixels of height below hold the title.
    int rows = static_cast<int>((sounds.size() + columns - 1) / columns);
    canvas img(columns * cell_w, rows * cell_h + 30);
    img.fill(0, 0, img.w, img.h, background);
    img.text(margin, 6, "Blockwright sounds: blue one-shot, green loop, orange music, red clipped", text_colour);
    int index = 0, missing = 0;
    for (const auto& s : sounds) {
        // Cells fill left to right, then down: index 5 lands at x = 480, y = 140.
        int x = (index % columns) * cell_w, y = 30 + (index / columns) * cell_h;
        ++index;
        img.fill(x + margin / 2, y + margin / 2, x + cell_w - margin / 2, y + cell_h - margin / 2, panel);
        std::string name = s.value("name", "?");
        auto wav = soundgen::read_wav(dir + "/" + s.value("file", ""));
        char label[160];
        if (!wav) {
            // read_wav also returns nothing for a file in another format, so that counts as
            // missing too. The cell stays in place, as `index` has already moved on.
            ++missing;
            std::snprintf(label, sizeof label, "%d %s  MISSING", s.value("id", -1), name.c_str());
            img.text(x + margin, y + margin, label, clipped);
            continue;
        }
        double peak = 0;
        for (float v : wav->samples) peak = std::max(peak, static_cast<double>(std::abs(v)));
        // A peak of 0.5 shows as -6.0dB. The floor of 1e-6 keeps the logarithm finite, so silence
        // shows as -120.0dB. A long name is cut to fit `label`.
        std::snprintf(label, sizeof label, "%d %s %.2fs %.1fdB%s", s.value("id", -1), name.c_str(),
                      static_cast<double>(wav->frames()) / wav->rate, 20.0 * std::log10(std::max(peak, 1e-6)),
                      s.value("loop", false) ? " loop" : "");
        img.text(x + margin, y + margin, label, text_colour);
        // Two channels mark a sound as music, even when its loop flag is set.
        rgb colour = wav->channels == 2 ? music : s.value("loop", false) ? looping : one_shot;
        draw_wave(img, *wav, x + margin, y + label_h + margin, cell_w - 2 * margin, cell_h - label_h - 2 * margin,
                  colour);
    }
    // The sheet is written beside the target and then renamed, so a failed write does not leave a
    // partial image under the final name.
    std::string tmp = out + ".tmp.png";
    if (!stbi_write_png(tmp.c_str(), img.w, img.h, 3, img.px.data(), img.w * 3) ||
        std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "bw_wavesheet: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d sounds%s\n", out.c_str(), index, missing ? ", some missing" : "");
    // The sheet is written even when sounds are missing, but the exit status is then 1, so a
    // calling script can notice.
    return missing ? 1 : 0;
}
