/*
 * Enciphers and deciphers byte vectors with AES-CBC and writes bytes as Base64, through libcrypto.
 * Both cipher directions go through Run, which has CipherFor check the lengths and pick the
 * cipher, then sets up a context, feeds the input and finishes the padding. Cipher failures leave
 * as CipherError, so a caller never gets partial output.
 */
#include "runtime/crypto/aes_cbc.h"

#include <openssl/evp.h>

#include <memory>

namespace fg {
namespace {

// Lets the unique_ptr in Run free the context on the throwing paths as well.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// libcrypto gets bare pointers without lengths, so these checks keep it from reading past a short
// key or IV.
const EVP_CIPHER* CipherFor(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv) {
  if (iv.size() != 16)
    throw CipherError("AES initialisation vector must be 16 bytes, not " +
                      std::to_string(iv.size()));
  switch (key.size()) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      throw CipherError("AES key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
  }
}

std::vector<uint8_t> Run(bool encrypt, const std::vector<uint8_t>& key,
                         const std::vector<uint8_t>& iv, const std::vector<uint8_t>& in) {
  const EVP_CIPHER* cipher = CipherFor(key, iv);
  // Empty input passes this test and fails at the final step, since padded data has at least one
  // block.
  if (!encrypt && in.size() % 16 != 0)
    throw CipherError("cannot decipher: " + std::to_string(in.size()) +
                      " bytes is not a whole number of 16-byte blocks (damaged data)");
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx ||
      EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    throw CipherError("cannot set up the AES cipher");
  // Padding adds 1 to 16 bytes: 20 bytes in become 32, within the 36 reserved.
  std::vector<uint8_t> out(in.size() + 16);
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) !=
          1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    throw CipherError(encrypt ? "cannot encipher"
                              : "cannot decipher: bad padding (wrong key or damaged data)");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace

std::vector<uint8_t> AesCbcEncrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                   const std::vector<uint8_t>& plain) {
  return Run(true, key, iv, plain);
}

std::vector<uint8_t> AesCbcDecrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                   const std::vector<uint8_t>& cipher) {
  return Run(false, key, iv, cipher);
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
  // Four characters for each started group of three bytes: 4 bytes give 8. EVP_EncodeBlock also
  // writes a closing NUL, which falls on the string's own terminator and is not counted in n.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace fg
