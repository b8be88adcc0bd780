/*
 * Computes an MD5 digest through libcrypto: the constructor starts a context, Update feeds it
 * bytes in call order, and HexDigest finishes it, so no Update may follow.
 */
#include "runtime/crypto/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace fg {

Md5::Md5() : ctx_(EVP_MD_CTX_new()) {
  if (!ctx_ || EVP_DigestInit_ex(ctx_, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest is not available");
}

Md5::~Md5() { EVP_MD_CTX_free(ctx_); }

void Md5::Update(const void* data, size_t size) { EVP_DigestUpdate(ctx_, data, size); }

std::string Md5::HexDigest() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_DigestFinal_ex(ctx_, digest, &n);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < n; ++i) {
    // High half first: byte 0x0a becomes "0a".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace fg
