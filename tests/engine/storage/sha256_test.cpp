/*
 * Checks the SHA-256 and HMAC-SHA-256 functions against published digests, each written as
 * lowercase hex. Both tests walk a table and compare the hex form of the computed bytes, so to_hex
 * is exercised along with the hashing.
 */
#include "engine/storage/sha256.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Turns each pair of hex digits into one byte, so "0b" gives the byte 11. The bound i + 1 < size
// leaves out an odd last digit and copes with an empty string without wrapping below zero.
std::string from_hex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

TEST(Sha256, KnownDigests) {
    // The million-byte message is exactly 15625 blocks of 64 bytes, so its padding needs a block
    // of its own.
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the padding spills into a second block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // A failure names the message by length, since printing it could mean a million characters.
    for (const auto& [message, digest] : cases) EXPECT_EQ(to_hex(sha256(message)), digest) << message.size();
}

// RFC 4231 test cases 1-4, 6 and 7 (case 5 is a truncated mac).
TEST(Sha256, HmacKnownVectors) {
    struct Case {
        std::string key, message;
        const char* mac;
    };
    // Keys of 4, 20 and 25 bytes are zero-padded to the 64-byte block; those of 131 are hashed
    // first.
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {from_hex("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::string(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to "
         "be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) EXPECT_EQ(to_hex(hmac_sha256(c.key, c.message)), c.mac) << c.message;
}

}  // namespace
}  // namespace engine
