#include "engine/storage/sha256.hpp"

#include <sodium.h>

namespace engine {

namespace {

// libsodium needs one start-up call before its first use; it is safe to
// repeat and to race.
void ensure_sodium() {
    static const bool ready = sodium_init() >= 0;
    (void)ready;
}

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

Sha256Digest sha256(std::string_view message) {
    ensure_sodium();
    Sha256Digest out{};
    crypto_hash_sha256(out.data(), bytes(message), message.size());
    return out;
}

Sha256Digest hmac_sha256(std::string_view key, std::string_view message) {
    ensure_sodium();
    // The multi-part form takes a key of any length (a longer one than a
    // block is hashed first, as HMAC has it); the one-shot call wants
    // exactly 32 bytes, and the store's key is whatever text it was given.
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, bytes(key), key.size());
    crypto_auth_hmacsha256_update(&state, bytes(message), message.size());
    Sha256Digest out{};
    crypto_auth_hmacsha256_final(&state, out.data());
    sodium_memzero(&state, sizeof state);
    return out;
}

std::string to_hex(const Sha256Digest& digest) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(64);
    for (std::uint8_t b : digest) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

}  // namespace engine
