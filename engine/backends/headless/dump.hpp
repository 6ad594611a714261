// The headless dump: one JSON object describing the world after a frame.
// Its format is documented in docs/headless.md; tests, level solutions and
// bug reports are written against it, so fields are only ever added.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class World;

struct DumpSources {
    // Each fills a JSON array: the sound log and the message boxes/prompts.
    std::function<void(nlohmann::json&)> sounds;
    std::function<void(nlohmann::json&)> messages;
};

nlohmann::json make_dump(const World& world, const DumpSources& sources, bool with_draw);
nlohmann::json draw_list_json(const World& world, bool gui);
// Writes the dump atomically; false (with `error`) when the file cannot be written.
bool write_dump(const std::string& path, const nlohmann::json& dump, std::string& error);

}  // namespace engine
