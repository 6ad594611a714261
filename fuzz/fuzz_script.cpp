// The headless script reader: any bytes parse or are refused with a
// message, and parsed commands format back to lines that parse the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/backends/headless/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto script = engine::parse_script(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::string text;
    for (const auto& c : script->commands) text += engine::format_command(c) + "\n";
    const auto again = engine::parse_script(text, error);
    if (!again || again->commands.size() != script->commands.size()) std::abort();
    for (std::size_t i = 0; i < again->commands.size(); ++i)
        if (engine::format_command(again->commands[i]) != engine::format_command(script->commands[i])) std::abort();
    return 0;
}
