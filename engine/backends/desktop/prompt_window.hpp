// Fallback text prompt for desktops without a dialog helper program: a
// small modal window of its own (software renderer, built-in vector font)
// where the user types a path or a number. Enter confirms, Escape or
// closing the window cancels.
#pragma once

#include <optional>
#include <string>

namespace engine {

// Blocks until answered. Nothing when cancelled or when no window can be
// opened (no display).
std::optional<std::string> run_text_prompt(const std::string& title, const std::string& prompt,
                                           const std::string& initial_text);

}  // namespace engine
