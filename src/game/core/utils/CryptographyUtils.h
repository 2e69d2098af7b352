#pragma once

namespace kelvos {
namespace CryptographyUtils {

// The digest's raw bytes. The only algorithm is "HmacSHA256"; any other throws.
std::string ComputeHmacHash(std::string_view algorithm, std::string_view secret, std::string_view plainText);
// Lower-case hex. Characters outside ASCII count as "?", which is what the peers compute.
std::string ComputeMD5Hash(std::string_view input);

}  // namespace CryptographyUtils

namespace EncryptionUtil {

// For the analytics back end: AES-128 in ECB mode over the zero-filled text, as hex. The key is the
// setting "ANALYTICS_ENCRYPTION_KEY"; without a usable one the result is empty.
std::string EncryptString(std::string_view rawData);

}  // namespace EncryptionUtil
}  // namespace kelvos
