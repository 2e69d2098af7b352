#pragma once

#include <optional>
#include <string>
#include <string_view>

// Hashes, ciphers and unguessable values. Arguments and results are raw bytes; see Text::ToHex.
namespace kelvos::Crypto {

std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);
std::string Md5(std::string_view bytes);

// AES with a key of 16, 24 or 32 bytes. A wrong size or bad padding gives nothing.
// CBC pads as PKCS #7 does; ECB does not pad, so its input is whole blocks of 16 bytes.
std::optional<std::string> EncryptAesCbc(std::string_view key, std::string_view iv, std::string_view bytes);
std::optional<std::string> DecryptAesCbc(std::string_view key, std::string_view iv, std::string_view bytes);
std::optional<std::string> EncryptAesEcb(std::string_view key, std::string_view bytes);
std::optional<std::string> DecryptAesEcb(std::string_view key, std::string_view bytes);

// Takes the same time wherever the two differ.
bool SecretsEqual(std::string_view a, std::string_view b);

std::string RandomBytes(size_t count);
// A random GUID as lower-case text with hyphens.
std::string NewGuid();

// Makes RandomBytes and NewGuid follow from the seed, for a test that must repeat a run exactly: ids that reach
// names and the order of lists are then the same every time. What they give is then neither secret nor unique
// between processes, so a real run never calls it. UseSystemRandom goes back to the system's generator.
void UseRepeatableRandom(uint64_t seed);
void UseSystemRandom();

}  // namespace kelvos::Crypto
