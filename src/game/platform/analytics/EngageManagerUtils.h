#pragma once

namespace kelvos {

// The device facts that the hosted analytics service is told at its start. The advertising id leaves the device
// only encrypted, under a key made afresh for each run, and that key only wrapped for the service's owner.
namespace EngageManagerUtils {

constexpr const char* ENCRYPTION_ALGORITHM = "AES";
constexpr const char* OKEV_TYPE = "Halvorn.OKEV.OKEV";
constexpr int32_t KEY_SIZE = 256;
constexpr int32_t ITERATIONS = 32768;
constexpr const char* CIPHER_ALOGRITHM = "AES/CBC/PKCS5Padding";
// The setting that holds the owner's RSA public key, in PEM form or as its Base64 body.
constexpr const char* PUBLIC_KEY_SETTING = "HOSTED_ANALYTICS_PUBLIC_KEY";

// As the host's device-facts plugin tells them, with its fallbacks when it has none.
std::string GetIsJailBroken();
std::string GetIsLat();
std::string GetAdvertiserID();

// The maker's anonymous device-identifier library, which no build of this game carries.
bool IsOkevAvailable();
bool IsOkevInitialized();
std::string GetOkevu();

// Base64 of a fresh initialisation vector followed by the AES-256-CBC cipher text. The first call makes the key
// of the run from its salt; later calls keep it.
std::string AESEncrypt(const std::string& salt, const std::string& plainText);
// Base64 of the run's key under RSA-OAEP with the owner's public key; empty, with an error logged, before any
// encryption or without a usable key.
std::string GetRSAEncryptedKey();

// The key of the run, for those who check the wrapping; empty before the first encryption.
std::string SecretKeyForTests();
// Forgets the key of the run and the plugin found, as a new run would.
void ResetForTests();

}  // namespace EngageManagerUtils

}  // namespace kelvos
