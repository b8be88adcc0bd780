#pragma once
// Enciphering of data files with a key set on the scene object named "KeyCode": AES-CBC with
// PKCS#7 padding. The key and initialisation vector are the UTF-8 bytes of the
// AESEncryptCode's CryptKey (16, 24 or 32 bytes) and CryptIV (16 bytes); nothing is built in,
// and neither is ever logged or put in an error message.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class AESEncryptCode : public Component {
 public:
  std::string CryptKey;
  std::string CryptIV;

  void VisitFields(FieldVisitor& v) override;
};

class AESEncryptTool : public Component {
 public:
  ~AESEncryptTool() override;

  // Names of the files whose contents are enciphered.
  std::vector<std::string> AES_FileList;

  // The tool on the object named "KeyCode", found and initialised on first use; null when
  // there is none.
  static AESEncryptTool* instance();

  // Takes the key and IV from the AESEncryptCode on the same object (empty without one).
  void Init();
  // True when an entry of AES_FileList, lower-cased, equals `fileName` as given.
  bool IsNeedAES(const std::string& fileName) const;

  // These throw CipherError: a key or IV of the wrong length, or (deciphering) data that is
  // damaged or was enciphered with another key.
  void EncryptByte(std::vector<uint8_t>& contentBytes) const;
  void DecipherByte(std::vector<uint8_t>& contentBytes) const;
  // The enciphered bytes as standard Base64 text.
  std::string Encrypt(const std::vector<uint8_t>& contentBytes) const;
  // The deciphered bytes as UTF-8 text.
  std::string Decipher(const std::vector<uint8_t>& contentBytes) const;

  void VisitFields(FieldVisitor& v) override;

 private:
  static Ref<AESEncryptTool> _instance;
  std::vector<uint8_t> _keyBytes;
  std::vector<uint8_t> _ivBytes;
};

}  // namespace fg
