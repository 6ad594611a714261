// Protected key-value store: a map from text keys to numbers (the progress
// map), written and read whole, sealed with HMAC-SHA256 so damage and
// hand-editing are noticed. Progress is what players care about most, so the
// store never silently throws a file away:
//  - every save is atomic and first copies the current good file to
//    "<name>.bak";
//  - a file that fails its check is renamed to "<name>.damaged-<n>" (first
//    free n from 1), reported through the log callback, and the backup is
//    used instead (and copied back into place);
//  - only when no good copy is left does load() answer no_file.
//
// File format (text, UTF-8 safe, one record per line, '\n' endings):
//   blockwright-store 1
//   <key>=<number>          one line per entry, in key order
//   mac=<64 hex digits>
// Keys are percent-encoded: '%', '=', spaces, control and non-ASCII bytes
// become %XX. Numbers use format_number. The mac is HMAC-SHA256, under the
// store key, of every byte before the "mac=" line. A file sealed with another
// key counts as tampered.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class StoreLoad { loaded, recovered_from_backup, no_file };

using StoreMap = std::map<std::string, double>;
using StoreLog = std::function<void(const std::string&)>;

struct StoreResult {
    StoreLoad outcome = StoreLoad::no_file;
    StoreMap values;
    // Where the copies that failed their check now lie (renamed aside, or
    // still in place when they could not be moved), so the player can be
    // told where to find them.
    std::vector<std::string> set_aside;
};

// Used when the application passes no key setting of its own.
inline constexpr std::string_view default_store_key = "blockwright-store-key-1";

class ProtectedStore {
public:
    explicit ProtectedStore(std::string path, StoreLog log = {},
                            std::string key = std::string(default_store_key));

    void set_key(std::string key) { key_ = std::move(key); }
    void set_log(StoreLog log) { log_ = std::move(log); }

    StoreResult load();
    // Writes the whole map. False (and the file on disk unchanged) when it
    // could not be written, or when a damaged file in the way could not be
    // moved aside.
    bool save(const StoreMap& values);
    // Why the last save() failed: the path and the system's reason.
    const std::string& last_error() const { return last_error_; }

    // True when the file or its backup is there.
    bool exists() const;
    // Removes the file, its backup and any leftover temp file (a progress
    // reset): otherwise the next load would bring the backup back.
    bool erase();

    const std::string& path() const { return path_; }
    std::string backup_path() const { return path_ + ".bak"; }

    // The sealed text form of a map, and its check and decoding.
    static std::string encode(const StoreMap& values, std::string_view key);
    static std::optional<StoreMap> decode(std::string_view text, std::string_view key);

private:
    enum class Read { missing, good, damaged };
    struct ReadResult {
        Read state = Read::missing;
        std::string bytes;
        StoreMap values;
    };

    ReadResult read(const std::string& path) const;
    // Renames a damaged copy aside; returns where it lies afterwards (the
    // new name, or `path` itself when it could not be moved).
    std::optional<std::string> set_aside(const std::string& path);
    void log(const std::string& line) const;

    std::string path_;
    StoreLog log_;
    std::string key_;
    std::string last_error_;
};

}  // namespace engine
