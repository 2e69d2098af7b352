/*
 * Answers device facts through the Android helper and encrypts text under one AES key held for the
 * run. AESEncrypt comes first: it derives that key by KeyGen when none is held yet, and
 * GetRSAEncryptedKey can then wrap the same key with the public key from the settings. The two
 * outputs belong together, since the wrapped key is what opens the cipher texts. Failures of the
 * cipher or the wrapping are logged and come back as empty strings.
 */
#include "game/platform/analytics/EngageManagerUtils.h"

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/platform/analytics/EngageManagerUtilsAndroid.h"
#include "runtime/base/Crypto.h"
#include "runtime/engine/io/Preferences.h"

namespace kelvos::EngageManagerUtils {

namespace {

// 256 bits make 32 bytes, the key length that EVP_aes_256_cbc reads from the buffer without being
// told a size.
constexpr size_t KEY_BYTES = KEY_SIZE / 8;
// The AES block size, which is both the length of the CBC initialisation vector and the most that
// padding can add.
constexpr size_t BLOCK_BYTES = 16;
// PKCS #12 mixes this purpose number into the derivation, so that a key and a vector from one
// password would differ.
constexpr int PKCS12_KEY_MATERIAL = 1;

// The raw 32 key bytes, not text. Nothing is held until AESEncrypt has derived a key, and
// GetRSAEncryptedKey tells by that whether there is anything to wrap.
std::optional<std::string> secretKeyParameter;
std::string saltString;

void LogError(const std::string& message) {
    if (Service::Logger) {
        Service::Logger->Error(message);
    }
}

// PKCS #12 over SHA-1, with a random GUID as the password.
std::string KeyGen(const std::string& salt) {
    const std::string password = Crypto::NewGuid();
    saltString = salt;
    // The password as two-byte big-endian characters, ending in a zero character.
    std::string unicode;
    // A zero high byte before each character is enough because a GUID is plain ASCII. "ab" becomes
    // 00 61 00 62, and the closing pair brings it to six bytes.
    for (const char character : password) {
        unicode += '\0';
        unicode += character;
    }
    unicode += std::string(2, '\0');
    std::string key(KEY_BYTES, '\0');
    const int made = PKCS12_key_gen_uni(
        reinterpret_cast<unsigned char*>(unicode.data()), static_cast<int>(unicode.size()),
        reinterpret_cast<unsigned char*>(saltString.data()), static_cast<int>(saltString.size()), PKCS12_KEY_MATERIAL,
        ITERATIONS, static_cast<int>(KEY_BYTES), reinterpret_cast<unsigned char*>(key.data()), EVP_sha1());
    // OpenSSL reports failure only by its result. Without this check the zero-filled buffer would
    // pass for a key.
    if (made != 1) {
        throw std::runtime_error("the key derivation failed");
    }
    return key;
}

// Wraps the key in RSA-OAEP and returns Base64. Each failure throws, and GetRSAEncryptedKey turns
// that into a log line. OAEP pads with random bytes, so wrapping one key twice gives two different
// texts.
std::string RSAEncrypt(const std::string& publicKey, const std::string& key) {
    std::string body;
    // PEM breaks its Base64 into lines; the breaks and spaces go, so that the decoder gets one
    // unbroken run.
    for (const char character : publicKey) {
        if (character != '\n' && character != '\r' && character != ' ') {
            body += character;
        }
    }
    const std::optional<std::string> der = Text::FromBase64(body);
    if (!der) {
        throw std::runtime_error("the public key is no Base64");
    }
    // d2i_PUBKEY moves the pointer it is given past what it has read, hence a separate cursor and
    // not the string's own pointer.
    const auto* cursor = reinterpret_cast<const unsigned char*>(der->data());
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> rsa(
        d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())), &EVP_PKEY_free);
    if (!rsa) {
        throw std::runtime_error("the public key does not read");
    }
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(rsa.get(), nullptr),
                                                                        &EVP_PKEY_CTX_free);
    size_t length = 0;
    const auto* plain = reinterpret_cast<const unsigned char*>(key.data());
    // The padding and digests must be set after the init and before the first encrypt call. That
    // call has no output buffer and only reports the largest size needed, for example 256 bytes
    // for a 2048-bit key.
    if (!context || EVP_PKEY_encrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) != 1 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha1()) != 1 ||
        EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), EVP_sha1()) != 1 ||
        EVP_PKEY_encrypt(context.get(), nullptr, &length, plain, key.size()) != 1) {
        throw std::runtime_error("the key cannot be wrapped with this public key");
    }
    std::string wrapped(length, '\0');
    if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(wrapped.data()), &length, plain, key.size()) !=
        1) {
        throw std::runtime_error("the key cannot be wrapped with this public key");
    }
    // The second call sets length to the bytes really written, so the string is cut to that before
    // encoding.
    wrapped.resize(length);
    return Text::ToBase64(wrapped);
}

// The Base64 body of the key's PEM block, without its first and last lines.
std::string PublicKeyBody(const std::string& pem) {
    if (pem.empty()) {
        throw std::runtime_error("there is no public key");
    }
    // A setting kept on one line may spell its line breaks as a backslash and an n. They become
    // real breaks here, which RSAEncrypt then drops.
    std::string text = Text::Replace(pem, "\\n", "\n");
    for (const std::string_view marker : {"-----BEGIN PUBLIC KEY-----", "-----END PUBLIC KEY-----"}) {
        text = Text::Replace(text, std::string(marker), "");
    }
    return text;
}

}  // namespace

std::string GetIsJailBroken() {
    return EngageManagerUtilsAndroid::GetIsJailBroken();
}

std::string GetIsLat() {
    return EngageManagerUtilsAndroid::GetIsLat();
}

std::string GetAdvertiserID() {
    return EngageManagerUtilsAndroid::GetGIDA();
}

bool IsOkevAvailable() {
    return false;
}

bool IsOkevInitialized() {
    return false;
}

std::string GetOkevu() {
    return {};
}

std::string AESEncrypt(const std::string& salt, const std::string& plainText) {
    // The salt counts only while no key is held. A failed derivation throws out of this function
    // and leaves the key unset, so the next call tries again.
    if (!secretKeyParameter) {
        secretKeyParameter = KeyGen(salt);
    }
    const std::string iv = Crypto::RandomBytes(BLOCK_BYTES);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is always enough: 36 bytes of text become 48,
    // and 32 also become 48.
    std::string cipher(plainText.size() + BLOCK_BYTES, '\0');
    int written = 0;
    int finished = 0;
    const auto* key = reinterpret_cast<const unsigned char*>(secretKeyParameter->data());
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    // Update writes the whole blocks and Final the padded last one behind them. For 36 bytes
    // written is 32 and finished is 16.
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key,
                           reinterpret_cast<const unsigned char*>(iv.data())) != 1 ||
        EVP_EncryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(plainText.data()),
                          static_cast<int>(plainText.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out + written, &finished) != 1) {
        LogError("### EngageManagerUtils::AESEncrypt: the cipher failed");
        return {};
    }
    cipher.resize(static_cast<size_t>(written + finished));
    // The vector goes in front because decryption needs it: the first 16 decoded bytes are the
    // vector, the rest is cipher text.
    const std::string encrypted = Text::ToBase64(iv + cipher);
    RuntimeLog::Debug("AESEncrypt:: IV as string: " + Text::ToBase64(iv));
    RuntimeLog::Debug("AESEncrypt:: encryptedByte as string: " + Text::ToBase64(cipher));
    RuntimeLog::Debug("AESEncrypt:: encryptedString: " + encrypted);
    return encrypted;
}

std::string GetRSAEncryptedKey() {
    if (!secretKeyParameter) {
        LogError("### EngageManagerUtils::GetRSAEncryptedKey: secretKeyParameter is null! There is nothing to encrypt");
        return {};
    }
    std::string body;
    // Reading the setting and wrapping the key are tried apart, so that the log names the step
    // that failed.
    try {
        body = PublicKeyBody(engine::Setting(PUBLIC_KEY_SETTING));
    } catch (const std::exception& failure) {
        LogError(Concat("### EngageManagerUtils::GetRSAEncryptedKey: ", failure.what()));
        return {};
    }
    try {
        return RSAEncrypt(body, *secretKeyParameter);
    } catch (const std::exception& failure) {
        LogError(Concat("### EngageManagerUtils::RSAEncrypt: ", failure.what()));
        return {};
    }
}

std::string SecretKeyForTests() {
    return secretKeyParameter.value_or("");
}

void ResetForTests() {
    secretKeyParameter.reset();
    saltString.clear();
    EngageManagerUtilsAndroid::ResetForTests();
}

}  // namespace kelvos::EngageManagerUtils
