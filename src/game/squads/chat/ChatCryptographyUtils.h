#pragma once

// Hides squad chat from the chat service: each line travels as AES-CBC under the squad's key in an envelope
// {"msg", "iv"} of Base64 texts, and the service sees only hashed player and squad ids. Failures are logged and
// give the empty text.
namespace kelvos::ChatCryptographyUtils {

inline constexpr const char* MESSAGE = "msg";
inline constexpr const char* IV = "iv";

// Begins a new cipher context; the chat adapter does it on every connection.
void StaticInit();
// Base64 of the SHA-256 of the text's UTF-8 bytes: 44 characters.
std::string GetSHA256Hash(std::string_view text);
std::string GetEncryptedMessageWithIV(const std::string& plainText, const std::string& key);
std::string DecryptMessageWithIV(const std::string& envelope, const std::string& key);

}  // namespace kelvos::ChatCryptographyUtils
