/*
 * Turns the catalogue's JSON text into a table in which a sound's id is its index. A document of
 * the wrong shape fails as a whole, while a bad entry is only warned about and skipped. Ids that
 * no entry names leave gaps with a negative id, which readers of the table must test for.
 */
#include "engine/audio/catalogue.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {

// Ids index a table, so a typing slip like 100000 must not allocate a huge
// one; the catalogue holds a few dozen sounds.
static constexpr int kMaxSoundId = 4095;

std::optional<std::vector<SoundInfo>> parse_sound_catalogue(const std::string& text, std::string& error,
                                                            const std::function<void(std::string)>& warn) {
    // The last argument turns exceptions off: a syntax error yields a discarded value, which the
    // next test catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
        error = "not a sound catalogue (expected an object with a \"sounds\" array)";
        return std::nullopt;
    }
    std::vector<SoundInfo> sounds;
    for (const nlohmann::json& entry : doc["sounds"]) {
        // Each contains() comes before the lookup of its key, since [] on a const object must not
        // be given a missing key.
        const bool well_formed = entry.is_object() && entry.contains("id") && entry["id"].is_number_integer() &&
                                 entry.contains("name") && entry["name"].is_string() && entry.contains("file") &&
                                 entry["file"].is_string();
        // The range is checked on the number as the file gives it: narrowed
        // first, 4294967296 would become 0 and pass.
        const bool in_range = well_formed && (entry["id"].is_number_unsigned()
                                                  ? entry["id"].get<std::uint64_t>() <= kMaxSoundId
                                                  : entry["id"].get<std::int64_t>() >= 0 &&
                                                        entry["id"].get<std::int64_t>() <= kMaxSoundId);
        const int id = in_range ? static_cast<int>(entry["id"].get<std::int64_t>()) : -1;
        if (!in_range) {
            warn("sound catalogue: skipped a malformed entry: " + entry.dump());
            continue;
        }
        SoundInfo info;
        info.id = id;
        info.name = entry["name"].get<std::string>();
        info.file = entry["file"].get<std::string>();
        // A missing key and a value that is not a number both give the fallback, without a
        // warning.
        const auto number = [&](const char* key, double fallback) {
            return entry.contains(key) && entry[key].is_number() ? entry[key].get<double>() : fallback;
        };
        info.seconds = number("seconds", 0.0);
        info.gain = number("gain", 1.0);
        info.loop = entry.contains("loop") && entry["loop"].is_boolean() && entry["loop"].get<bool>();
        // Grows only when needed, so entries may come in any order: ids 5 and then 0 give six
        // places, with 1 to 4 as gaps.
        if (std::size_t(id) >= sounds.size()) sounds.resize(std::size_t(id) + 1);
        if (sounds[std::size_t(id)].id >= 0) warn("sound catalogue: id " + std::to_string(id) + " given twice; the last one counts");
        sounds[std::size_t(id)] = std::move(info);
    }
    return sounds;
}

}  // namespace engine
