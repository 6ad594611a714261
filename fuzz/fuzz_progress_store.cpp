// The progress store: any file is either accepted or set aside, never
// overwritten; and any map (keys and numbers taken from the input) seals
// and reads back as itself.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/storage/file_io.hpp"
#include "engine/storage/protected_store.hpp"
#include "fuzz_world.hpp"

namespace {

// Input as entries: a key byte count, the key, eight bytes of a double.
engine::StoreMap map_from(const std::uint8_t* data, std::size_t size) {
    engine::StoreMap m;
    std::size_t at = 0;
    while (at < size) {
        const std::size_t want = data[at++];
        const std::size_t n = std::min(want, size - at);
        std::string key(reinterpret_cast<const char*>(data + at), n);
        at += n;
        double v = 0;
        const std::size_t got = std::min<std::size_t>(sizeof v, size - at);
        std::memcpy(&v, data + at, got);
        at += got;
        if (std::isnan(v)) v = 0;  // nan never equals itself; the store keeps it as "nan"
        m[key] = v;
    }
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ProtectedStore::decode(text, engine::default_store_key);

    const engine::StoreMap m = map_from(data, size);
    const auto back = engine::ProtectedStore::decode(engine::ProtectedStore::encode(m, "fuzz"), "fuzz");
    if (!back || *back != m) std::abort();

    // The file as the game finds it at start-up.
    static const engine::TempFolder folder("bw-fuzz-store");
    std::filesystem::remove_all(folder.path);
    std::filesystem::create_directory(folder.path);
    const std::string path = folder.file("productionsave.kiv");
    if (!engine::write_file_atomic(path, text)) std::abort();
    engine::ProtectedStore store(path);
    const engine::StoreResult r = store.load();
    if (r.outcome == engine::StoreLoad::no_file && !engine::file_exists(path + ".damaged-1")) std::abort();
    if (!store.save(r.values) || store.load().values != r.values) std::abort();
    return 0;
}
