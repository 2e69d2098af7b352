/*
 * Wraps the digest and cipher primitives in the text formats that callers exchange: raw bytes for
 * the HMAC, hex for the other two.
 */
#include "game/core/utils/CryptographyUtils.h"

#include "runtime/engine/io/Preferences.h"

namespace kelvos {

std::string CryptographyUtils::ComputeHmacHash(std::string_view algorithm, std::string_view secret,
                                               std::string_view plainText) {
    if (algorithm != "HmacSHA256") {
        throw std::invalid_argument(Format("Unknown algorithm {0}", algorithm));
    }
    return Crypto::HmacSha256(secret, plainText);
}

std::string CryptographyUtils::ComputeMD5Hash(std::string_view input) {
    std::string ascii;
    // Works on UTF-16 units, so a character beyond the 16-bit range, such as an emoji, counts as
    // two question marks.
    for (const char16_t unit : Text::ToUtf16(input)) {
        ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return Text::ToHex(Crypto::Md5(ascii));
}

std::string EncryptionUtil::EncryptString(std::string_view rawData) {
    constexpr size_t BLOCK_SIZE = 16;
    std::string bytes(rawData);
    // Rounds up to whole blocks: 17 bytes become 32, while 16 stay 16 and an empty text stays
    // empty.
    bytes.resize((bytes.size() + BLOCK_SIZE - 1) / BLOCK_SIZE * BLOCK_SIZE, '\0');
    return Text::ToHex(Crypto::EncryptAesEcb(engine::Setting("ANALYTICS_ENCRYPTION_KEY"), bytes).value_or(""));
}

}  // namespace kelvos
