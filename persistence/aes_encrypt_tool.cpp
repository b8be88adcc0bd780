#include "persistence/aes_encrypt_tool.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>

#include "runtime/crypto/aes_cbc.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"

namespace fg {

namespace {

void Wipe(std::vector<uint8_t>& bytes) {
  // A cleanse is used because clear() leaves the old bytes in memory and a plain memset before it
  // may be optimised away.
  if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
  bytes.clear();
}

std::vector<uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

Ref<AESEncryptTool> AESEncryptTool::_instance;

void AESEncryptCode::VisitFields(FieldVisitor& v) {
  FG_SECRET_FIELD(v, CryptKey);
  FG_SECRET_FIELD(v, CryptIV);
}

AESEncryptTool::~AESEncryptTool() {
  Wipe(_keyBytes);
  Wipe(_ivBytes);
}

void AESEncryptTool::VisitFields(FieldVisitor& v) { FG_FIELD(v, AES_FileList); }

AESEncryptTool* AESEncryptTool::instance() {
  if (!_instance) {
    GameObject* holder = GameObject::Find("KeyCode");
    AESEncryptTool* tool = holder ? holder->GetComponent<AESEncryptTool>() : nullptr;
    // A miss is not cached, so a later call searches the scene again.
    if (!tool) return nullptr;
    tool->Init();
    _instance = tool;
  }
  return _instance.get();
}

void AESEncryptTool::Init() {
  // The old key goes first, so without an AESEncryptCode both buffers end up empty and the cipher
  // calls throw.
  Wipe(_keyBytes);
  Wipe(_ivBytes);
  if (const auto* code = GetComponent<AESEncryptCode>()) {
    _keyBytes = BytesOf(code->CryptKey);
    _ivBytes = BytesOf(code->CryptIV);
  }
}

bool AESEncryptTool::IsNeedAES(const std::string& fileName) const {
  return std::any_of(AES_FileList.begin(), AES_FileList.end(), [&](const std::string& entry) {
    std::string lower = entry;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Callers pass a lower-case name: entry "Shop.TXT" matches "shop.txt" but not "Shop.TXT".
    return lower == fileName;
  });
}

void AESEncryptTool::EncryptByte(std::vector<uint8_t>& contentBytes) const {
  // The buffer is replaced only after the cipher returns, so a throw leaves the caller's bytes as
  // they were.
  contentBytes = AesCbcEncrypt(_keyBytes, _ivBytes, contentBytes);
}

void AESEncryptTool::DecipherByte(std::vector<uint8_t>& contentBytes) const {
  contentBytes = AesCbcDecrypt(_keyBytes, _ivBytes, contentBytes);
}

std::string AESEncryptTool::Encrypt(const std::vector<uint8_t>& contentBytes) const {
  return Base64Encode(AesCbcEncrypt(_keyBytes, _ivBytes, contentBytes));
}

// Takes raw cipher bytes; text made by Encrypt must be Base64-decoded before it comes here.
std::string AESEncryptTool::Decipher(const std::vector<uint8_t>& contentBytes) const {
  const std::vector<uint8_t> plain = AesCbcDecrypt(_keyBytes, _ivBytes, contentBytes);
  return {plain.begin(), plain.end()};
}

}  // namespace fg
