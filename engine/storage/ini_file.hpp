// Small INI reader/writer for the settings files (options, costume choice).
// Reading never fails: whatever cannot be read falls back to the caller's
// default, so a damaged or hand-edited file can never stop the game.
//
// File form:
//   [Section]
//   key=value
// - Section and key names are matched without regard to ASCII case; the
//   spelling of the first occurrence is kept when the file is written back.
// - Lines starting with ';' or '#' are comments. Comments, blank lines and
//   lines that cannot be read (garbage, binary, lines over 64 KiB, keys
//   before any header or under a broken "[..." header) are skipped and not written back.
// - A repeated key keeps its first value; a repeated section is merged
//   into the first one.
// - Numbers are written in the stable form of format_number ("1", "0.25").
// - Text is written as is unless it would not survive the round trip
//   (surrounding spaces, a leading quote, control characters); then it is
//   written in double quotes with \" \\ \n \r \t and \xHH escapes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class IniFile {
public:
    // A missing or unreadable file gives an empty IniFile. Only the first
    // 1 MiB of a file is looked at: a settings file is never that large.
    static IniFile load(const std::string& path);
    static IniFile parse(std::string_view text);

    bool has_key(std::string_view section, std::string_view key) const;

    // The value as a number; `def` when the key is missing or not a number.
    double read_real(std::string_view section, std::string_view key, double def) const;
    // The value as text; `def` when the key is missing.
    std::string read_string(std::string_view section, std::string_view key,
                            const std::string& def) const;

    // Set a value, adding the section and key as needed. Names that could
    // not be read back (empty, with '=', ']', '[' at the start, control
    // characters, or surrounding spaces) are ignored.
    void write_real(std::string_view section, std::string_view key, double value);
    void write_string(std::string_view section, std::string_view key, std::string_view value);

    std::string to_text() const;
    // Writes the file atomically; false when it could not be written.
    bool save(const std::string& path) const;

private:
    struct Entry {
        std::string key;
        std::string value;  // decoded text
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    const Entry* find(std::string_view section, std::string_view key) const;
    Section& section_for_write(std::string_view section);
    void set(std::string_view section, std::string_view key, std::string value);

    std::vector<Section> sections_;
};

}  // namespace engine
