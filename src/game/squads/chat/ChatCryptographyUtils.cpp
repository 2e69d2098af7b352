/*
 * Turns a chat line into a JSON envelope of Base64 texts and back, using AES-CBC with a key that
 * is itself Base64. Both directions check their input first, then decode, then run the cipher, and
 * any failure on the way is logged and ends in an empty string. The IV made while encrypting
 * travels in the envelope, because decrypting needs the same one.
 */
#include "game/squads/chat/ChatCryptographyUtils.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos::ChatCryptographyUtils {

namespace {

// AES works on blocks of 16 bytes, and CBC needs an IV of exactly one block whatever the key's
// length.
constexpr size_t IV_BYTES = 16;

// Letters, digits, "+" and "/" in whole groups of four, with at most three "=" at the end.
bool IsBase64String(std::string_view text) {
    const std::string trimmed = Text::Trim(text);
    if (trimmed.empty() || trimmed.size() % 4 != 0) {
        return false;
    }
    // For "QQ==" the last other character is at index 1, so the padding is 4 - 1 - 1 = 2.
    const size_t padding = trimmed.size() - trimmed.find_last_not_of('=') - 1;
    if (padding > 3 || trimmed.find_last_not_of('=') == std::string::npos) {
        return false;
    }
    return std::ranges::all_of(std::string_view(trimmed).substr(0, trimmed.size() - padding), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    });
}

}  // namespace

// Each line gets a cipher context of its own and a fresh IV, so nothing is carried from one line, or one
// connection, to the next, and there is nothing to begin again.
void StaticInit() {}

std::string GetSHA256Hash(std::string_view text) {
    // The raw 32-byte digest is encoded, not a hex form of it: 11 groups of four characters, the
    // last ending in one "=".
    return Text::ToBase64(Crypto::Sha256(text));
}

std::string GetEncryptedMessageWithIV(const std::string& plainText, const std::string& key) {
    if (plainText.empty()) {
        Service::Logger->Error("Failed to encrypt message, Input string is empty");
        return {};
    }
    if (key.empty()) {
        Service::Logger->Error("Failed to encrypt message, key is empty");
        return {};
    }
    if (!IsBase64String(key)) {
        Service::Logger->Error("Failed to encrypt message, the key is not Base64");
        return {};
    }
    // Passing the character check doesn't prove that the text decodes: "Q===" passes, yet one
    // character carries only 6 bits. Hence the optional, and a key that fails to decode takes the
    // same exit as one of the wrong length.
    const std::optional<std::string> keyBytes = Text::FromBase64(Text::Trim(key));
    // With a new IV each time, the same line under the same key gives a different cipher text.
    const std::string iv = Crypto::RandomBytes(IV_BYTES);
    const std::optional<std::string> cipherText =
        keyBytes ? Crypto::EncryptAesCbc(*keyBytes, iv, plainText) : std::nullopt;
    if (!cipherText) {
        // The line itself stays out of the log, which goes to analytics.
        Service::Logger->ErrorFormat("Failed to encrypt message: {0}, error: {1}", "",
                                     "the key is not of 16, 24 or 32 bytes");
        return {};
    }
    // Cipher text and IV are arbitrary bytes, which a JSON string can't carry as they are, so both
    // go in as Base64.
    return Serializer::Start()
        .AddString(MESSAGE, Text::ToBase64(*cipherText))
        .AddString(IV, Text::ToBase64(iv))
        .End()
        .ToString();
}

std::string DecryptMessageWithIV(const std::string& envelope, const std::string& key) {
    if (envelope.empty()) {
        Service::Logger->Error("Failed to decrypt message, messageAndIV is empty");
        return {};
    }
    if (key.empty()) {
        Service::Logger->Error("Failed to decrypt message, the key is empty");
        return {};
    }
    std::string cipherText;
    std::string iv;
    try {
        const Json parsed = Json::Parse(envelope);
        // JSON that isn't an object leaves both texts empty and so fails in the check below, like
        // an envelope that lacks a member.
        if (parsed.IsObject()) {
            parsed.Read(MESSAGE, cipherText);
            parsed.Read(IV, iv);
        }
    } catch (const JsonReadError&) {
        // Both are cleared so that a partly read envelope can't go on to the cipher.
        cipherText.clear();
        iv.clear();
    }
    if (cipherText.empty() || iv.empty()) {
        Service::Logger->ErrorFormat("Failed to decrypt message: {0}", envelope);
        return {};
    }
    if (!IsBase64String(cipherText) || !IsBase64String(key) || !IsBase64String(iv)) {
        Service::Logger->Error("Hosted Chat: Convert failed for non Base64 string.  messageAndIV:" + envelope);
        return {};
    }
    std::ranges::replace(cipherText, ' ', '+');
    const std::optional<std::string> cipherBytes = Text::FromBase64(Text::Trim(cipherText));
    const std::optional<std::string> keyBytes = Text::FromBase64(Text::Trim(key));
    const std::optional<std::string> ivBytes = Text::FromBase64(Text::Trim(iv));
    std::optional<std::string> plain;
    // The IV's length is checked here because valid Base64 can hold any number of bytes.
    if (cipherBytes && keyBytes && ivBytes && ivBytes->size() == IV_BYTES) {
        plain = Crypto::DecryptAesCbc(*keyBytes, *ivBytes, *cipherBytes);
    }
    if (!plain) {
        Service::Logger->WarnFormat("Failed to decrypt messageAndIV: {0}, error: {1}", envelope,
                                    "wrong key, damaged text or bad padding");
        return {};
    }
    // Zero bytes at the end are not part of the line; those further in are kept.
    while (!plain->empty() && plain->back() == '\0') {
        plain->pop_back();
    }
    return *plain;
}

}  // namespace kelvos::ChatCryptographyUtils
