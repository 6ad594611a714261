/*
 * Keeps settings as a list of sections in first-seen order, each with its entries in order, and
 * turns that list into text and back. Parsing takes one line at a time, drops what it cannot use
 * and decodes values at once, so lookups see plain text. Reads go through find and writes through
 * set, and both compare names without ASCII case. Changes stay in memory until save hands the
 * result of to_text to the atomic writer, and values are quoted only while that text is built.
 */
#include "engine/storage/ini_file.hpp"

#include "engine/storage/file_io.hpp"
#include "engine/storage/number_text.hpp"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t ini_read_limit = 1024 * 1024;
constexpr std::size_t max_line_length = 64 * 1024;

bool is_space(char c) { return c == ' ' || c == '\t'; }
// The cast matters where char is signed: bytes from 0x80 up would be negative there and count as
// control characters, so UTF-8 text would be quoted and escaped.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

// Refuses names that would change the meaning of their own line: a key starting with ';', '#' or
// '[' would be read as a comment or header, an '=' would end a key early and a ']' would end a
// section name early. A key may still hold ']' after its first character, and a section name may
// hold '='.
bool valid_name(std::string_view name, bool is_section) {
    if (name.empty() || trim(name) != name) return false;
    if (name.front() == ';' || name.front() == '#' || name.front() == '[') return false;
    for (char c : name) {
        if (is_control(c)) return false;
        if (is_section ? c == ']' : c == '=') return false;
    }
    return true;
}

// An empty value needs no quotes, since "key=" reads back as empty text. A quote inside or at the
// end of a value is harmless too, because decode_value strips quotes only when the value also
// starts with one.
bool needs_quotes(std::string_view value) {
    if (value.empty()) return false;
    if (trim(value) != value || value.front() == '"') return true;
    return std::any_of(value.begin(), value.end(), is_control);
}

std::string quote(std::string_view value) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : value) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (is_control(c)) {
                    const auto u = static_cast<unsigned char>(c);
                    out += "\\x";
                    // Two digits are written even for small values, so byte 0x01 becomes \x01 and
                    // a digit that follows it in the text is not taken for part of the escape.
                    out += hex[u >> 4];
                    out += hex[u & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = ascii_lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes quote(); an unknown escape keeps the escaped character.
std::string unquote(std::string_view inner) {
    std::string out;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        // A backslash at the very end has nothing to escape and is kept as a plain character.
        if (c != '\\' || i + 1 == inner.size()) {
            out += c;
            continue;
        }
        c = inner[++i];
        switch (c) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x':
                // Both digits must be there and valid before i moves past them: \x41 gives 4 * 16
                // + 1 = 65, the letter 'A'. Otherwise the 'x' alone is kept and what follows is
                // read as ordinary text.
                if (i + 2 < inner.size() && hex_digit(inner[i + 1]) >= 0 && hex_digit(inner[i + 2]) >= 0) {
                    out += static_cast<char>(hex_digit(inner[i + 1]) * 16 + hex_digit(inner[i + 2]));
                    i += 2;
                } else {
                    out += 'x';
                }
                break;
            default: out += c;
        }
    }
    return out;
}

std::string decode_value(std::string_view raw) {
    raw = trim(raw);
    // A lone quote must not count as both the opening and the closing one; with size 1, the
    // subtraction of 2 below would wrap around.
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') {
        return unquote(raw.substr(1, raw.size() - 2));
    }
    return std::string(raw);
}

}  // namespace

IniFile IniFile::load(const std::string& path) {
    const auto bytes = read_file(path, ini_read_limit);
    return bytes ? parse(*bytes) : IniFile{};
}

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // editors' UTF-8 mark

    // Index of the section keys currently go to; -1 before any header and
    // after a broken one, so keys never land in the wrong section.
    long current = -1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break gives npos; substr has then taken all the rest, and
        // emptying text here ends the loop. For npos, end + 1 would wrap to 0 and the loop would
        // never finish.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() > max_line_length) continue;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;

        if (line.front() == '[') {
            // The name ends at the first ']' and the rest of the line is ignored, so "[ Video ] x"
            // opens "Video". Without a ']' the name stays empty, which valid_name refuses.
            const std::size_t close = line.find(']');
            const std::string_view name =
                close == std::string_view::npos ? std::string_view{} : trim(line.substr(1, close - 1));
            if (!valid_name(name, true)) {
                current = -1;
                continue;
            }
            const auto it = std::find_if(ini.sections_.begin(), ini.sections_.end(),
                                         [&](const Section& s) { return same_name(s.name, name); });
            if (it == ini.sections_.end()) {
                ini.sections_.push_back(Section{std::string(name), {}});
                // An index stays right when push_back moves the sections to new memory; a pointer
                // would not.
                current = static_cast<long>(ini.sections_.size()) - 1;
            } else {
                current = it - ini.sections_.begin();
            }
            continue;
        }

        // The first '=' splits the line, so "a=b=c" gives the key "a" and the value "b=c".
        const std::size_t eq = line.find('=');
        if (current < 0 || eq == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, eq));
        if (!valid_name(key, false)) continue;
        Section& section = ini.sections_[static_cast<std::size_t>(current)];
        const bool seen = std::any_of(section.entries.begin(), section.entries.end(),
                                      [&](const Entry& e) { return same_name(e.key, key); });
        if (!seen) section.entries.push_back(Entry{std::string(key), decode_value(line.substr(eq + 1))});
    }
    return ini;
}

// The result points into the entry list and holds only until the next change to this object, so
// the readers below copy the value out before they return.
const IniFile::Entry* IniFile::find(std::string_view section, std::string_view key) const {
    for (const Section& s : sections_) {
        if (!same_name(s.name, section)) continue;
        for (const Entry& e : s.entries) {
            if (same_name(e.key, key)) return &e;
        }
    }
    return nullptr;
}

bool IniFile::has_key(std::string_view section, std::string_view key) const {
    return find(section, key) != nullptr;
}

double IniFile::read_real(std::string_view section, std::string_view key, double def) const {
    const Entry* entry = find(section, key);
    if (!entry) return def;
    // The whole value must be a number: "12px" gives def, not 12. Text such as "inf" does count as
    // one, so the result need not be finite.
    return parse_number(entry->value).value_or(def);
}

std::string IniFile::read_string(std::string_view section, std::string_view key,
                                 const std::string& def) const {
    const Entry* entry = find(section, key);
    return entry ? entry->value : def;
}

IniFile::Section& IniFile::section_for_write(std::string_view section) {
    for (Section& s : sections_) {
        if (same_name(s.name, section)) return s;
    }
    sections_.push_back(Section{std::string(section), {}});
    return sections_.back();
}

void IniFile::set(std::string_view section, std::string_view key, std::string value) {
    // Both names are checked before section_for_write runs, so a refused key does not leave a new,
    // empty section behind.
    if (!valid_name(section, true) || !valid_name(key, false)) return;
    Section& s = section_for_write(section);
    for (Entry& e : s.entries) {
        if (same_name(e.key, key)) {
            // Replacing the value in place keeps the entry's position and the spelling of its key.
            e.value = std::move(value);
            return;
        }
    }
    s.entries.push_back(Entry{std::string(key), std::move(value)});
}

void IniFile::write_real(std::string_view section, std::string_view key, double value) {
    set(section, key, format_number(value));
}

void IniFile::write_string(std::string_view section, std::string_view key, std::string_view value) {
    set(section, key, std::string(value));
}

std::string IniFile::to_text() const {
    std::string out;
    for (const Section& s : sections_) {
        if (!out.empty()) out += '\n';
        out += '[' + s.name + "]\n";
        for (const Entry& e : s.entries) {
            out += e.key;
            out += '=';
            out += needs_quotes(e.value) ? quote(e.value) : e.value;
            out += '\n';
        }
    }
    return out;
}

bool IniFile::save(const std::string& path) const { return write_file_atomic(path, to_text()); }

}  // namespace engine
