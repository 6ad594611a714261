#include "engine/runtime/log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

// The log is bounded so a run that logs every frame for hours cannot eat all
// memory; the oldest half goes when the cap is reached.
static constexpr std::size_t kMaxLines = 200000;

void Log::line(std::string text) {
    if (echo_) std::fprintf(stderr, "[%d] %s\n", frame_, text.c_str());
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
    lines_.push_back({frame_, std::move(text)});
}

bool Log::contains(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

}  // namespace engine
