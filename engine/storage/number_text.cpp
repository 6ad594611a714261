#include "engine/storage/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// Past this magnitude doubles stop holding every whole number exactly and a
// plain digit string gets long; the shortest form ("1e+20") reads better.
constexpr double whole_number_limit = 1e15;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

#if defined(__cpp_lib_to_chars)

std::string whole_text(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

std::string shortest_text(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<double> read_text(std::string_view text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

#else

// C++ libraries without floating-point to_chars / from_chars (the browser
// build's): printf and strtod in the "C" locale the game runs in. Reading
// accepts what from_chars accepts; writing gives the same digits, though
// for some very large or very small numbers in the other of the fixed and
// exponent forms, which reads back as the same double all the same.
std::string whole_text(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

std::string shortest_text(double value) {
    constexpr int kMaxDigits = 17;  // always enough to read a double back exactly
    char buffer[64];
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::optional<double> read_text(std::string_view text) {
    // from_chars takes no blank, no sign but '-' and no hexadecimal; strtod does.
    if (text.front() == '+' || is_blank(text.front())) return std::nullopt;
    for (char c : text)
        if (c == 'x' || c == 'X' || c == 'p' || c == 'P') return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

#endif


}  // namespace

std::string format_number(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return "0";  // folds -0 into 0

    if (std::trunc(value) == value && std::fabs(value) < whole_number_limit) return whole_text(value);
    return shortest_text(value);
}

std::optional<double> parse_number(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    // from_chars rejects a leading '+', which people do type into prompts.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    return read_text(text);
}

}  // namespace engine
