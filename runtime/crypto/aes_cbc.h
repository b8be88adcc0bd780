#pragma once
// AES in CBC mode with PKCS#7 padding (OpenSSL's libcrypto), the same bytes that
// `openssl enc -aes-{128,192,256}-cbc -K .. -iv ..` reads and writes. No authentication: a
// wrong key or damaged data shows only as bad padding, and by chance not at all.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace fg {

class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Key 16, 24 or 32 bytes (AES-128, -192, -256), IV 16 bytes; else CipherError. Messages
// give lengths, never key bytes.
std::vector<uint8_t> AesCbcEncrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                   const std::vector<uint8_t>& plain);
// CipherError on bad lengths, and on data that does not decipher to valid padding.
std::vector<uint8_t> AesCbcDecrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                   const std::vector<uint8_t>& cipher);

// Standard Base64 with padding, no line breaks.
std::string Base64Encode(const std::vector<uint8_t>& bytes);

}  // namespace fg
