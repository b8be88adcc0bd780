/*
 * Compares the AES tool with the openssl command line in both directions, then checks its text
 * forms, its error messages, how its instance is found, and that the key stays out of object
 * dumps. MakeKeyCode builds the scene object holding both the tool and its key, and the tests then
 * work through the instance that lookup returns. A test that needs several keys destroys one
 * KeyCode object before making the next.
 */
#include "persistence/aes_encrypt_tool.h"

#include <gtest/gtest.h>

#include "runtime/crypto/aes_cbc.h"
#include "runtime/resources/object_dump.h"
#include "runtime/resources/template.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "support/temp_dir.h"

namespace fg {
namespace {

using testing::ReadBytes;
using testing::RunShell;
using testing::TempDir;
using testing::WriteBytes;

std::string Hex(const std::string& bytes) {
  // Going through unsigned char matters: a byte such as 0xe6 could be negative as a plain char and
  // index outside the digits. Here it gives 14 and 6, so "e6".
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

class AESEncryptToolTest : public ::testing::Test {
 protected:
  // Returns what the lookup finds rather than the component just added, so each test exercises
  // instance() too; `tool` keeps the direct pointer for comparison. A KeyCode from an earlier call
  // should be destroyed first, or two would share the name.
  AESEncryptTool* MakeKeyCode(const std::string& key, const std::string& iv) {
    GameObject* go = GameObject::Create("KeyCode");
    tool = go->AddComponent<AESEncryptTool>();
    AESEncryptCode* code = go->AddComponent<AESEncryptCode>();
    code->CryptKey = key;
    code->CryptIV = iv;
    return AESEncryptTool::instance();
  }
  Runtime runtime;
  AESEncryptTool* tool = nullptr;
};

const char kIV[] = "fedcba9876543210";

// Plain texts around the block size: padding adds 1 to 16 bytes.
const std::string kPlainTexts[] = {"", "0123456789abcde", "0123456789abcdef",
                                   "Level data, line one\nline two: \xe6\xb8\xb8\xe4\xb9\x90\n"};

TEST_F(AESEncryptToolTest, MatchesOpensslEncForEveryKeySize) {
  TempDir dir;
  const std::pair<const char*, std::string> keys[] = {
      {"-aes-128-cbc", "0123456789abcdef"},
      {"-aes-192-cbc", "0123456789abcdef01234567"},
      {"-aes-256-cbc", "0123456789abcdef0123456789abcdef"},
  };
  for (const auto& [mode, key] : keys) {
    AESEncryptTool* t = MakeKeyCode(key, kIV);
    ASSERT_NE(t, nullptr);
    // openssl takes the key and IV as hex digits, two for each byte: the 24-byte key becomes 48
    // digits, the IV 32.
    const std::string args =
        std::string(" ") + mode + " -K " + Hex(key) + " -iv " + Hex(kIV) + " -in ";
    for (const std::string& plain : kPlainTexts) {
      const std::string plain_file = dir.File("plain");
      const std::string theirs_file = dir.File("theirs");
      const std::string ours_file = dir.File("ours");
      WriteBytes(plain_file, plain);
      // Given a raw key instead of a password, openssl writes no salt header, so the file is bare
      // ciphertext and can be compared byte for byte.
      ASSERT_EQ(RunShell("openssl enc" + args + plain_file + " -out " + theirs_file).status, 0);
      const std::string theirs = ReadBytes(theirs_file);

      std::vector<uint8_t> content = Bytes(ReadBytes(plain_file));
      // Works in place and changes the length: 15 bytes become 16, but 16 become 32, because a
      // full block still gets a block of padding.
      t->EncryptByte(content);
      EXPECT_EQ(Text(content), theirs) << mode << " " << plain.size() << " bytes";

      // Starts from openssl's ciphertext, not ours, so a mistake made equally in both of our
      // directions cannot cancel out.
      std::vector<uint8_t> back = Bytes(theirs);
      t->DecipherByte(back);
      EXPECT_EQ(Text(back), plain) << mode;

      WriteBytes(ours_file, Text(content));
      EXPECT_EQ(RunShell("openssl enc -d" + args + ours_file).output, plain) << mode;
    }
    // Next key: a fresh KeyCode object.
    DestroyNow(t->gameObject());
  }
}

TEST_F(AESEncryptToolTest, TextFormsAreBase64AndUtf8) {
  AESEncryptTool* t = MakeKeyCode("0123456789abcdef", kIV);
  const std::vector<uint8_t> plain = Bytes("hello");
  const std::vector<uint8_t> cipher = AesCbcEncrypt(Bytes("0123456789abcdef"), Bytes(kIV), plain);
  EXPECT_EQ(t->Encrypt(plain), Base64Encode(cipher));
  // Sixteen bytes are five groups of three and one left over, hence the two padding signs at the
  // end.
  EXPECT_EQ(Base64Encode(Bytes("any carnal pleas")), "YW55IGNhcm5hbCBwbGVhcw==");
  // Takes the raw cipher bytes, not the Base64 text that Encrypt returns.
  EXPECT_EQ(t->Decipher(cipher), "hello");
}

TEST_F(AESEncryptToolTest, WrongKeyOrDamagedDataIsAClearError) {
  const std::string key = "0123456789abcdef";
  const std::vector<uint8_t> cipher = AesCbcEncrypt(Bytes(key), Bytes(kIV), Bytes("secret row"));

  // Only CipherError becomes a message; another exception type escapes and fails the test. The
  // fallback text contains none of the phrases searched for below.
  auto message_of = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const CipherError& e) {
      return e.what();
    }
    return "(no error)";
  };
  AESEncryptTool* wrong = MakeKeyCode("0123456789abcdeX", kIV);
  std::vector<uint8_t> data = cipher;
  // The key differs in its last character only. The padding check notices it because the decrypted
  // block ends in noise; noise can pass such a check by chance, but these fixed inputs give the
  // same outcome on each run.
  EXPECT_NE(message_of([&] { wrong->DecipherByte(data); }).find("bad padding"), std::string::npos);
  EXPECT_EQ(data, cipher);  // left as it was
  DestroyNow(wrong->gameObject());

  AESEncryptTool* right = MakeKeyCode(key, kIV);
  // Ten bytes of text encrypt to one block of 16; dropping a byte leaves 15, which is no whole
  // number of blocks.
  std::vector<uint8_t> cut(cipher.begin(), cipher.end() - 1);
  EXPECT_NE(message_of([&] { right->DecipherByte(cut); }).find("damaged"), std::string::npos);
  DestroyNow(right->gameObject());

  // Bad lengths name the length, never the key.
  AESEncryptTool* short_key = MakeKeyCode("tooshortkey", kIV);
  const std::string msg = message_of([&] { short_key->Encrypt(Bytes("x")); });
  EXPECT_NE(msg.find("16, 24 or 32 bytes, not 11"), std::string::npos) << msg;
  EXPECT_EQ(msg.find("tooshortkey"), std::string::npos);
  DestroyNow(short_key->gameObject());

  AESEncryptTool* bad_iv = MakeKeyCode(key, "iv");
  EXPECT_NE(message_of([&] { bad_iv->Encrypt(Bytes("x")); }).find("16 bytes, not 2"),
            std::string::npos);
}

TEST_F(AESEncryptToolTest, InstanceIsTheToolOnKeyCode) {
  EXPECT_EQ(AESEncryptTool::instance(), nullptr);
  // The component alone is not enough: on an object with another name the lookup still finds
  // nothing.
  GameObject::Create("Other")->AddComponent<AESEncryptTool>();
  EXPECT_EQ(AESEncryptTool::instance(), nullptr);
  AESEncryptTool* t = MakeKeyCode("0123456789abcdef", kIV);
  EXPECT_EQ(t, tool);
  EXPECT_EQ(AESEncryptTool::instance(), t);
}

TEST_F(AESEncryptToolTest, KeyIsSetFromTheSceneButNeverDumped) {
  auto scene = Template::Parse(R"({"objects": [{"name": "KeyCode", "components": [
      {"type": "AESEncryptTool", "fields": {"AES_FileList": ["level1.txt"]}},
      {"type": "AESEncryptCode", "fields": {"CryptKey": "k3y-0f-sixteen-b", "CryptIV": ""}}]}]})",
                               "KeyCode.json", Template::Roots::Any);
  ASSERT_TRUE(scene) << scene.error().ToString();
  GameObject* go = scene.value()->InstantiateAll().at(0);
  // Shows first that the key really arrived; otherwise its absence from the dump would prove
  // nothing.
  EXPECT_EQ(go->GetComponent<AESEncryptCode>()->CryptKey, "k3y-0f-sixteen-b");
  const std::string dump = Dump(*go);
  EXPECT_EQ(dump.find("k3y-0f-sixteen-b"), std::string::npos) << dump;
  // The raw string needs its own delimiter here, since the text itself contains a closing
  // parenthesis followed by a quote.
  EXPECT_NE(dump.find(R"j("CryptKey": "(hidden)")j"), std::string::npos) << dump;
  EXPECT_NE(dump.find(R"("CryptIV": "")"), std::string::npos) << dump;
}

TEST_F(AESEncryptToolTest, OnlyListEntriesAreLowerCased) {
  AESEncryptTool* t = MakeKeyCode("0123456789abcdef", kIV);
  t->AES_FileList = {"Level1.TXT", "data.json"};
  EXPECT_TRUE(t->IsNeedAES("level1.txt"));
  // The argument is compared as given: the entry was lowered to "level1.txt", so even the spelling
  // used in the list no longer matches.
  EXPECT_FALSE(t->IsNeedAES("Level1.TXT"));
  EXPECT_TRUE(t->IsNeedAES("data.json"));
  EXPECT_FALSE(t->IsNeedAES("level2.txt"));
}

}  // namespace
}  // namespace fg
