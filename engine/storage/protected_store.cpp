/*
 * Stores a map of named numbers as sealed text and keeps one earlier copy beside it. encode writes
 * a header, a line for each entry and a closing HMAC over all that precedes it; decode checks that
 * seal before it reads any entry. load tries the main file, then the backup, and puts a good
 * backup back in the main file's place. save copies the old good bytes to the backup before it
 * replaces the main file. Both try to rename a copy that fails its check, so that it is kept
 * instead of overwritten.
 */
#include "engine/storage/protected_store.hpp"

#include "engine/storage/file_io.hpp"
#include "engine/storage/number_text.hpp"
#include "engine/storage/sha256.hpp"

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view header_line = "blockwright-store 1";
constexpr std::string_view mac_prefix = "mac=";
// A progress map is a few kilobytes; anything far larger is not ours.
constexpr std::size_t store_read_limit = 16u * 1024u * 1024u;
constexpr int max_damaged_copies = 10000;

// '%' starts an escape and '=' ends the key, so both are escaped, as are spaces, control bytes and
// bytes above 0x7e. A line break inside a key therefore cannot split its line, and "a b" is stored
// as "a%20b".
bool plain_key_byte(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%' && c != '='; }

std::string encode_key(std::string_view key) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        if (plain_key_byte(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> decode_key(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != '%') {
            if (!plain_key_byte(c)) return std::nullopt;
            out += text[i];
            continue;
        }
        // Two characters must follow the '%'. In "a%2" it sits at index 1, and 1 + 2 reaches the
        // size 3, so the key is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Compares without stopping at the first difference, so the time taken
// tells nothing about how much of a forged mac was right.
bool same_mac(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

ProtectedStore::ProtectedStore(std::string path, StoreLog log, std::string key)
    : path_(std::move(path)), log_(std::move(log)), key_(std::move(key)) {}

std::string ProtectedStore::encode(const StoreMap& values, std::string_view key) {
    std::string body(header_line);
    body += '\n';
    for (const auto& [name, value] : values) {
        body += encode_key(name);
        body += '=';
        body += format_number(value);
        body += '\n';
    }
    body += mac_prefix;
    // The prefix is already in body here, so it is cut off again for the seal. What is sealed runs
    // through the line break before "mac=", exactly the span decode takes as its body.
    body += to_hex(hmac_sha256(key, body.substr(0, body.size() - mac_prefix.size())));
    body += '\n';
    return body;
}

std::optional<StoreMap> ProtectedStore::decode(std::string_view text, std::string_view key) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const std::size_t mac_line = text.rfind('\n');
    if (mac_line == std::string_view::npos) return std::nullopt;
    // The closing line break stays in body because encode sealed it as well. It also means that
    // the searches for a line break below always find one, so header_end and end are never npos.
    const std::string_view body = text.substr(0, mac_line + 1);
    const std::string_view mac = text.substr(mac_line + 1);
    if (mac.substr(0, mac_prefix.size()) != mac_prefix) return std::nullopt;
    if (!same_mac(mac.substr(mac_prefix.size()), to_hex(hmac_sha256(key, body)))) return std::nullopt;

    // The seal holds, so the body is what we wrote; it is still parsed
    // strictly in case the key setting was shared with something else.
    std::string_view rest = body;
    const std::size_t header_end = rest.find('\n');
    if (rest.substr(0, header_end) != header_line) return std::nullopt;
    rest.remove_prefix(header_end + 1);

    StoreMap values;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const auto name = decode_key(line.substr(0, eq));
        const auto value = parse_number(line.substr(eq + 1));
        // emplace reports false for a name that is already present, so a repeated key rejects the
        // whole text instead of letting one of its values win.
        if (!name || !value || !values.emplace(*name, *value).second) return std::nullopt;
    }
    return values;
}

ProtectedStore::ReadResult ProtectedStore::read(const std::string& path) const {
    ReadResult result;
    std::error_code ec;
    // This looks at the entry itself, not at what a link points to, so a link to nothing is
    // treated as damaged rather than missing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return result;

    result.state = Read::damaged;
    // One byte more than the limit is requested, so an oversized file shows by its size and is not
    // judged by a cut-off part.
    auto bytes = read_file(path, store_read_limit + 1);
    if (!bytes || bytes->size() > store_read_limit) return result;
    auto values = decode(*bytes, key_);
    if (!values) return result;
    result.state = Read::good;
    result.bytes = std::move(*bytes);
    result.values = std::move(*values);
    return result;
}

std::optional<std::string> ProtectedStore::set_aside(const std::string& path) {
    for (int n = 1; n <= max_damaged_copies; ++n) {
        const std::string target = path + ".damaged-" + std::to_string(n);
        std::error_code ec;
        // rename_file would replace an existing target, so taken numbers are passed over: with
        // ".damaged-1" present, the next copy becomes ".damaged-2".
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
        if (rename_file(path, target)) {
            log("protected store: " + path + " failed its check; kept it as " + target);
            return target;
        }
        // A failed rename ends the search; a taken name is what leads on to the next number.
        break;
    }
    log("protected store: " + path + " failed its check and could not be moved aside");
    return std::nullopt;
}

void ProtectedStore::log(const std::string& line) const {
    if (log_) log_(line);
}

StoreResult ProtectedStore::load() {
    ReadResult current = read(path_);
    if (current.state == Read::good) return {StoreLoad::loaded, std::move(current.values), {}};
    std::vector<std::string> kept;
    // A damaged file that could not be moved aside stays where it is, and
    // nothing is written over it.
    bool path_free = current.state == Read::missing;
    if (current.state == Read::damaged) {
        const auto moved = set_aside(path_);
        path_free = moved.has_value();
        // Records where the damaged copy is now: under its new name, or still at path_ when the
        // move failed.
        kept.push_back(moved.value_or(path_));
    }

    const std::string backup = backup_path();
    ReadResult previous = read(backup);
    if (previous.state == Read::good) {
        log("protected store: using the previous good copy " + backup);
        // Put the good copy back in place, so the file is there again for
        // anyone who looks for it before the next save.
        if (path_free && !write_file_atomic(path_, previous.bytes)) {
            log("protected store: could not restore " + path_ + " from " + backup);
        }
        return {StoreLoad::recovered_from_backup, std::move(previous.values), std::move(kept)};
    }
    if (previous.state == Read::damaged) kept.push_back(set_aside(backup).value_or(backup));
    if (current.state != Read::missing || previous.state != Read::missing) {
        log("protected store: no good copy of " + path_ + " is left");
    }
    // no_file covers both a first start and the loss of both copies. The caller can tell them
    // apart by kept, which is empty only in the first case.
    return {StoreLoad::no_file, {}, std::move(kept)};
}

bool ProtectedStore::save(const StoreMap& values) {
    last_error_.clear();
    const std::string text = encode(values, key_);
    // What is on disk decides the next steps: a good file can feed the backup, a damaged one has
    // to be moved first, and a missing one needs neither.
    const ReadResult current = read(path_);
    if (current.state == Read::damaged && !set_aside(path_)) {
        last_error_ = path_ + ": a damaged copy is in the way and could not be moved aside";
        return false;
    }
    // An unchanged map leaves the backup alone, so it keeps the copy before
    // the last real change.
    if (current.state == Read::good && current.bytes != text) {
        const std::string backup = backup_path();
        // A missing or good backup may be overwritten at once; set_aside runs only for a damaged
        // one. This all happens before the main file is replaced, so if that later write fails,
        // the old progress is still at path_.
        const bool backup_free = read(backup).state != Read::damaged || set_aside(backup);
        // Losing the backup is better than losing the new progress.
        if (!backup_free || !write_file_atomic(backup, current.bytes)) {
            log("protected store: could not keep the previous copy as " + backup);
        }
    }
    std::string why;
    if (!write_file_atomic(path_, text, &why)) {
        last_error_ = path_ + ": " + why;
        log("protected store: could not write " + last_error_);
        return false;
    }
    return true;
}

// Tests for presence without checking the seal, so a true result does not promise that load will
// find a good copy.
bool ProtectedStore::exists() const { return file_exists(path_) || file_exists(backup_path()); }

bool ProtectedStore::erase() {
    bool ok = delete_file(path_);
    // delete_file stands to the left of && so that it runs even after an earlier failure; the
    // other way round, one failed deletion would skip the rest. Files that were never there count
    // as deleted, so erasing an unused store succeeds.
    ok = delete_file(backup_path()) && ok;
    // Unfinished writes can leave temporary files beside either name, so both are searched.
    for (const std::string& name : {path_, backup_path()})
        for (const std::string& temp : temp_files_for(name)) ok = delete_file(temp) && ok;
    return ok;
}

}  // namespace engine
