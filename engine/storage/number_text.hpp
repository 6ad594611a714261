// Number <-> text conversion shared by every file the engine writes (INI
// values, the protected store, prompts). One stable form so a value written
// and read back is the same number and diffs of saved files stay readable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Text form of a number:
//  - whole numbers below 1e15 in magnitude: plain digits, no decimal point
//    ("2", "-17", "0"; -0 is written "0");
//  - every other finite number: the shortest text that reads back as exactly
//    the same double ("0.25", "0.1", "1e+20");
//  - non-finite values: "inf", "-inf", "nan".
std::string format_number(double value);

// Reads a whole field as a number. Spaces, tabs and line breaks around it are
// ignored and a leading '+' is accepted; anything else that is not part of
// the number (trailing letters, an empty field) gives nothing.
std::optional<double> parse_number(std::string_view text);

}  // namespace engine
