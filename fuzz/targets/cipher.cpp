// Enciphered data file bytes, and the key and IV as a scene would set them: the first byte
// picks the key's length (any, so that bad lengths are tried too), then come the key, the
// 16-byte IV and the data. Deciphering gives the data back or refuses it; enciphering what was
// deciphered gives the input again.
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "runtime/crypto/aes_cbc.h"

FG_FUZZ_TARGET(cipher) {
  if (size < 1) return;
  static const size_t kLengths[] = {16, 24, 32, 16, 24, 32, 0, 15, 17, 31, 33};
  const size_t key_length = kLengths[data[0] % std::size(kLengths)];
  const std::vector<uint8_t> bytes = fg::fuzz::Bytes(data + 1, size - 1);
  if (bytes.size() < key_length + 16) return;
  const std::vector<uint8_t> key(bytes.begin(), bytes.begin() + static_cast<long>(key_length));
  const std::vector<uint8_t> iv(bytes.begin() + static_cast<long>(key_length),
                                bytes.begin() + static_cast<long>(key_length + 16));
  const std::vector<uint8_t> text(bytes.begin() + static_cast<long>(key_length + 16), bytes.end());
  const bool good_key = key_length == 16 || key_length == 24 || key_length == 32;
  try {
    const std::vector<uint8_t> plain = fg::AesCbcDecrypt(key, iv, text);
    FG_FUZZ_CHECK(good_key);
    FG_FUZZ_CHECK(fg::AesCbcEncrypt(key, iv, plain) == text);
  } catch (const fg::CipherError&) {
  }
  try {
    const std::vector<uint8_t> sealed = fg::AesCbcEncrypt(key, iv, text);
    FG_FUZZ_CHECK(good_key);
    FG_FUZZ_CHECK(sealed.size() % 16 == 0 && sealed.size() > text.size());
    FG_FUZZ_CHECK(fg::AesCbcDecrypt(key, iv, sealed) == text);
    FG_FUZZ_CHECK(!fg::Base64Encode(sealed).empty());
  } catch (const fg::CipherError&) {
    FG_FUZZ_CHECK(!good_key);
  }
}
