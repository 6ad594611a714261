/*
 * Converts levels between two text forms, with Level as the common middle. The level file is
 * fixed-width: a name, one line per grid column with three digits per cell, a palette line and a
 * par. The source form draws only the occupied box, as rows of one character per block placed by
 * an 'at' line. Both readers check digits and code ranges before converting numbers, and stop at
 * the first problem with a message in `error`.
 */
#include "tools/levels/level_source.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace levelsrc {

namespace {

// Index = block code. Darts point where they fire; '[' and ']' are the
// toggle blocks that start open and closed.
constexpr char kChars[] = ".#=->^<vLAOoWXYZDSTPMBVpQt[]*";
// Must equal the number of characters in kChars. Searches stop here, so the string's closing zero
// never matches as a block.
constexpr int kCodes = 29;
constexpr int kGrid = game::kGridSize;
constexpr int kColumnChars = 3 * kGrid;

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // What follows the last newline counts as a line even when empty, so text ending in a newline
    // gives one extra empty line.
    lines.push_back(cur);
    return lines;
}

// Also true for an empty string, so callers rule that out themselves.
bool all_digits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool digits(const std::string& s, std::size_t n) { return s.size() == n && all_digits(s); }

std::string code_text(int code) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", code);
    return buf;
}

}  // namespace

char code_char(int code) { return code >= 0 && code < kCodes ? kChars[code] : '?'; }

int char_code(char c) {
    for (int i = 0; i < kCodes; ++i)
        if (kChars[i] == c) return i;
    return -1;
}

int palette_total(const Level& level) {
    int n = 0;
    // The readers only admit three-digit counts; std::stoi would throw on text that does not start
    // with a number.
    for (const auto& [code, count] : level.palette) n += std::stoi(count);
    return n;
}

std::optional<Level> from_level_file(const std::string& text, std::string& error) {
    const std::vector<std::string> lines = split_lines(text);
    // Name, 50 columns, palette and par make 53. A newline after the par would add a 54th line and
    // be refused.
    if (lines.size() != 53) {
        error = "a level file has 53 lines, this one " + std::to_string(lines.size());
        return std::nullopt;
    }
    Level lv;
    lv.name = lines[0];
    for (int x = 0; x < kGrid; ++x) {
        const std::string& col = lines[1 + x];
        if (col.size() != kColumnChars) {
            error = "column " + std::to_string(x) + " is not " + std::to_string(kColumnChars) + " characters";
            return std::nullopt;
        }
        for (int y = 0; y < kGrid; ++y) {
            // A line holds one column from top to bottom, so row 2 is characters 6 to 8.
            const std::string field = col.substr(3 * y, 3);
            const int code = digits(field, 3) ? std::stoi(field) : -1;
            if (code < 0 || code >= kCodes) {
                error = "unknown block code " + field + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                return std::nullopt;
            }
            lv.grid[x][y] = code;
        }
    }
    const std::string& pal = lines[51];
    if (pal.size() % 6 != 0) {
        error = "the palette line is not whole code and count pairs";
        return std::nullopt;
    }
    // A pair such as 003012 means code 3 with count 12. Both stay as text, so leading zeros
    // survive writing back.
    for (std::size_t p = 0; p < pal.size(); p += 6) {
        const std::string code = pal.substr(p, 3), count = pal.substr(p + 3, 3);
        if (!digits(code, 3) || !digits(count, 3) || std::stoi(code) < 1 || std::stoi(code) >= kCodes) {
            error = "bad palette pair " + pal.substr(p, 6);
            return std::nullopt;
        }
        lv.palette.emplace_back(code, count);
    }
    if (lines[52].empty() || !all_digits(lines[52])) {
        error = "the par is not a whole number";
        return std::nullopt;
    }
    lv.par = lines[52];
    return lv;
}

std::string to_level_file(const Level& lv) {
    std::string out = lv.name + "\n";
    for (int x = 0; x < kGrid; ++x) {
        for (int y = 0; y < kGrid; ++y) out += code_text(lv.grid[x][y]);
        out += "\n";
    }
    for (const auto& [code, count] : lv.palette) out += code + count;
    // No newline follows the par, which keeps to the 53 lines from_level_file demands.
    out += "\n" + lv.par;
    return out;
}

std::string to_source(const Level& lv) {
    // The box starts inside out, so the first block found sets all four edges, and x1 is still -1
    // when the grid is empty.
    int x0 = kGrid, y0 = kGrid, x1 = -1, y1 = -1;
    for (int x = 0; x < kGrid; ++x)
        for (int y = 0; y < kGrid; ++y)
            if (lv.grid[x][y] != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    std::ostringstream out;
    out << "name " << lv.name << "\n";
    if (x1 < 0) {
        out << "at 0 0\n";
    } else {
        out << "at " << x0 << " " << y0 << "\n";
        for (int y = y0; y <= y1; ++y) {
            std::string row;
            for (int x = x0; x <= x1; ++x) row += code_char(lv.grid[x][y]);
            out << row << "\n";
        }
    }
    out << "palette";
    for (const auto& [code, count] : lv.palette) out << " " << code << ":" << count;
    out << "\npar " << lv.par << "\n";
    return out.str();
}

std::optional<Level> from_source(const std::string& text, std::string& error) {
    Level lv;
    bool have_name = false, have_at = false, have_palette = false, have_par = false;
    int x0 = 0, y0 = 0, row = 0, number = 0;
    for (const std::string& raw : split_lines(text)) {
        ++number;
        // Drops the carriage return of a Windows line ending, which in a row would fail as an
        // unknown block.
        const std::string line = !raw.empty() && raw.back() == '\r' ? raw.substr(0, raw.size() - 1) : raw;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        // Skipped lines do not advance `row`, so an empty grid row has to be written as dots. No
        // block is drawn as ';', so a row cannot be mistaken for a comment.
        if (line.empty() || line[0] == ';') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (!have_name) {
            if (key != "name" || !(words >> lv.name)) return fail("expected 'name FILE'");
            have_name = true;
        } else if (!have_at) {
            if (key != "at" || !(words >> x0 >> y0) || x0 < 0 || y0 < 0 || x0 >= kGrid || y0 >= kGrid)
                return fail("expected 'at COLUMN ROW' inside the grid");
            have_at = true;
        } else if (key == "palette" && !have_palette) {
            // Tested ahead of the grid rows without clashing with them, since no block is drawn as
            // 'a'.
            std::string pair;
            while (words >> pair) {
                const auto colon = pair.find(':');
                const std::string code = pair.substr(0, colon);
                const std::string count = colon == std::string::npos ? "" : pair.substr(colon + 1);
                if (!digits(code, 3) || !digits(count, 3) || std::stoi(code) < 1 || std::stoi(code) >= kCodes)
                    return fail("palette entries are CODE:COUNT with three digits each, not " + pair);
                lv.palette.emplace_back(code, count);
            }
            have_palette = true;
        } else if (key == "par" && have_palette && !have_par) {
            if (!(words >> lv.par) || !all_digits(lv.par))
                return fail("the par is a whole number");
            have_par = true;
        } else if (!have_palette) {
            // With x0 at 45, a row of 5 characters fits and one of 6 is refused.
            if (y0 + row >= kGrid || x0 + static_cast<int>(line.size()) > kGrid)
                return fail("the row runs past the 50 x 50 grid");
            for (std::size_t i = 0; i < line.size(); ++i) {
                const int code = char_code(line[i]);
                if (code < 0) return fail(std::string("no block is drawn as '") + line[i] + "'");
                lv.grid[x0 + i][y0 + row] = code;
            }
            ++row;
        } else {
            return fail("nothing may follow the par");
        }
    }
    // The par is accepted only after the palette, which in turn needs the name and 'at' lines, so
    // this one flag vouches for all four.
    if (!have_par) {
        error = "the level needs a name, an 'at' line, the rows, a palette and a par";
        return std::nullopt;
    }
    return lv;
}

}  // namespace levelsrc
