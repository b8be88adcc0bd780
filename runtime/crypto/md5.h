#pragma once
// MD5 digest of a stream of bytes (OpenSSL's libcrypto).
#include <cstddef>
#include <memory>
#include <string>

struct evp_md_ctx_st;

namespace fg {

class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void Update(const void* data, size_t size);
  // 32 lower-case hexadecimal digits of everything updated so far; ends the digest.
  std::string HexDigest();

 private:
  evp_md_ctx_st* ctx_;
};

}  // namespace fg
