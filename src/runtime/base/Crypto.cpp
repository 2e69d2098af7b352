/*
 * Wraps OpenSSL's digests, HMAC, AES and random generator for byte strings. The AES functions
 * share RunAes, which returns nothing for input it cannot process, while Require turns other
 * library failures into exceptions. Random bytes come from OpenSSL unless a seeded generator is
 * set, and NewGuid draws from the same source.
 */
#include "runtime/base/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>

#include "runtime/base/Format.h"
#include "runtime/base/Text.h"

namespace kelvos::Crypto {
namespace {

constexpr size_t AES_BLOCK_BYTES = 16;

enum class Direction { Decrypt, Encrypt };

const unsigned char* In(std::string_view bytes) {
    // An empty view may hold a null pointer, so the library gets the address of an empty literal
    // instead.
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

void Require(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("The cryptography library failed");
    }
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
    // Sized before the call because the library writes straight into it: 32 bytes for SHA-256, 16
    // for MD5.
    std::string digest(EVP_MD_get_size(algorithm), '\0');
    Require(EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, algorithm, nullptr) == 1);
    return digest;
}

// Without an IV the mode is ECB, unpadded.
std::optional<std::string> RunAes(Direction direction, std::string_view key, std::optional<std::string_view> iv,
                                  std::string_view bytes) {
    // The key size picks the cipher by name: 16 bytes with an IV give "aes-128-cbc". A size AES
    // does not have, such as 10 bytes, gives a name that finds no cipher.
    const EVP_CIPHER* cipher = EVP_get_cipherbyname(Concat("aes-", key.size() * 8, iv ? "-cbc" : "-ecb").c_str());
    // The library receives only the IV's address, so its length has to be checked here.
    if (!cipher || (iv && iv->size() != AES_BLOCK_BYTES)) {
        return std::nullopt;
    }
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Require(EVP_CipherInit_ex(context.get(), cipher, nullptr, In(key), iv ? In(*iv) : nullptr,
                              direction == Direction::Encrypt) == 1);
    // OpenSSL pads by default, so ECB has to switch it off before any data goes in.
    EVP_CIPHER_CTX_set_padding(context.get(), iv.has_value());

    // The extra block leaves room for padding: 16 bytes encrypted with CBC become 32.
    std::string result(bytes.size() + AES_BLOCK_BYTES, '\0');
    int bodyLength = 0;
    int tailLength = 0;
    // The final step writes directly behind the bytes of the update. It fails on a partial block
    // without padding, or on bad padding in decryption, and the caller then gets nothing.
    if (EVP_CipherUpdate(context.get(), Out(result), &bodyLength, In(bytes), static_cast<int>(bytes.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), Out(result) + bodyLength, &tailLength) != 1) {
        return std::nullopt;
    }
    result.resize(bodyLength + tailLength);
    return result;
}

// The generator that stands in for the system's while a test repeats a run; the server may draw from its own
// threads.
struct RepeatableRandom {
    // Guards the generator, whose state changes with each draw.
    std::mutex mutex;
    std::optional<std::mt19937_64> generator;
};

RepeatableRandom& Repeatable() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static RepeatableRandom repeatable;
    return repeatable;
}

}  // namespace

std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(EVP_sha256()), '\0');
    Require(HMAC(EVP_sha256(), In(key), static_cast<int>(key.size()), In(bytes), bytes.size(), Out(digest), nullptr));
    return digest;
}

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::optional<std::string> EncryptAesCbc(std::string_view key, std::string_view iv, std::string_view bytes) {
    return RunAes(Direction::Encrypt, key, iv, bytes);
}

std::optional<std::string> DecryptAesCbc(std::string_view key, std::string_view iv, std::string_view bytes) {
    return RunAes(Direction::Decrypt, key, iv, bytes);
}

std::optional<std::string> EncryptAesEcb(std::string_view key, std::string_view bytes) {
    return RunAes(Direction::Encrypt, key, std::nullopt, bytes);
}

std::optional<std::string> DecryptAesEcb(std::string_view key, std::string_view bytes) {
    return RunAes(Direction::Decrypt, key, std::nullopt, bytes);
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    // Both sides are read for a.size() bytes, so the sizes must match first.
    return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    RepeatableRandom& repeatable = Repeatable();
    // Held for the whole draw, so two threads cannot split one seeded sequence between their
    // results.
    const std::scoped_lock lock(repeatable.mutex);
    if (repeatable.generator) {
        for (char& byte : bytes) {
            // Keeps the top eight bits of a 64-bit number, so each byte uses up one draw.
            byte = static_cast<char>((*repeatable.generator)() >> 56);
        }
        return bytes;
    }
    Require(RAND_bytes(Out(bytes), static_cast<int>(count)) == 1);
    return bytes;
}

std::string NewGuid() {
    std::string bytes = RandomBytes(16);
    // Keeps the low four bits and sets the high ones: 0xAB becomes 0x4B.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // the usual variant
    std::string text = Text::ToHex(bytes);
    // Going from back to front keeps the remaining positions right, and splits the 32 digits into
    // groups of 8, 4, 4, 4 and 12.
    for (const size_t position : {20, 16, 12, 8}) {
        text.insert(position, "-");
    }
    return text;
}

void UseRepeatableRandom(uint64_t seed) {
    RepeatableRandom& repeatable = Repeatable();
    const std::scoped_lock lock(repeatable.mutex);
    // Replaces a generator already in use, so the same seed starts its sequence over.
    repeatable.generator.emplace(seed);
}

void UseSystemRandom() {
    RepeatableRandom& repeatable = Repeatable();
    const std::scoped_lock lock(repeatable.mutex);
    repeatable.generator.reset();
}

}  // namespace kelvos::Crypto
