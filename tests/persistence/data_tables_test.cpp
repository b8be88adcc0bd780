/*
 * Checks how game data gets from text files into typed values: tables of rows found by MAIN_KEY,
 * single JSON nodes, whole records, and the file helpers beneath them. The table tests write a
 * file into a scratch content root and load it through DataGroup by name, as a resource. Each
 * write also clears the resource cache, so what a group still remembers afterwards is its own
 * state. Failures are compared as text, through DataFormatMessage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/util/string_helper.h"
#include "persistence/data_group.h"
#include "persistence/data_manager.h"
#include "persistence/file_read_and_wright_helper.h"
#include "persistence/json_helper.h"
#include "persistence/shop_game_data.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/resources/resources.h"
#include "support/temp_dir.h"

namespace fg {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Text resources come from a scratch folder for the length of a test.
class DataTableTest : public ::testing::Test {
 protected:
  DataTableTest() : old_root_(Resources::contentRoot()) {
    Resources::set_contentRoot(dir.path());
    std::filesystem::create_directories(dir.path() / "GameConfigData");
  }
  // The body runs before the members are destroyed, so the content root has left the scratch
  // folder by the time `dir` goes.
  ~DataTableTest() override { Resources::set_contentRoot(old_root_); }
  // Writes `file`, a path relative to the scratch root, making its folder when needed.
  void Table(const std::string& file, const std::string& bytes) {
    std::filesystem::create_directories((dir.path() / file).parent_path());
    WriteBytes(dir.File(file), bytes);
    // Without this, a table rewritten under the same name could still be served with its earlier
    // text.
    Resources::ClearCache();
  }

  testing::TempDir dir;

 private:
  std::filesystem::path old_root_;
};

// Gives the error's text so that tests can search it. Only DataFormatError is caught; another
// exception type escapes and fails the test.
std::string DataFormatMessage(const std::function<void()>& call) {
  try {
    call();
  } catch (const DataFormatError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST_F(DataTableTest, RowsAreReadByIdAndMembersByName) {
  Table("GameConfigData/Shop.json.txt", R"([
    {"MAIN_KEY": 1, "name": "coffee", "price": "25", "rate": 0.5, "ids": [3, "4"],
     "tags": ["a", "b"], "none": [], "word": "abc"},
    {"MAIN_KEY": "2", "name": "bear"}
  ])");
  DataGroup group;
  group.Load("Shop");
  ASSERT_EQ(group.GetDataCount(), 2);
  EXPECT_EQ(group.dataDic().begin()->first, 1);  // file order
  const DataOneLine* row = group.GetData(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetString("name"), "coffee");
  EXPECT_EQ(row->GetString("rate"), "0.5");
  // Quoted numbers count as numbers: "25" gives 25, and the mixed list [3, "4"] gives 3 and 4.
  EXPECT_EQ(row->GetInt("price"), 25);
  EXPECT_EQ(row->GetFloat("rate"), 0.5f);
  EXPECT_EQ(row->GetIntArray("ids"), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(row->GetStringArray("tags"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(group.GetData(2)->GetString("name"), "bear");
  EXPECT_EQ(group.GetData(3), nullptr);

  // Missing members give defaults; an empty array gives no array at all.
  EXPECT_EQ(row->GetString("missing"), "");
  EXPECT_EQ(row->GetInt("missing"), 0);
  EXPECT_EQ(row->GetFloat("missing"), 0.0f);
  EXPECT_EQ(row->GetIntArray("missing"), std::nullopt);
  EXPECT_EQ(row->GetIntArray("none"), std::nullopt);
  // A member that is no array gives no array, without an error; an array whose elements are not
  // numbers, like "tags" below, is refused instead.
  EXPECT_EQ(row->GetFloatArray("word"), std::nullopt);

  // A member that is there but is no number is an error for the caller.
  const std::string msg = DataFormatMessage([&] { row->GetInt("word"); });
  EXPECT_NE(msg.find("row 1: member 'word' is not an int: 'abc'"), std::string::npos) << msg;
  // 0.5 is refused rather than cut to 0.
  EXPECT_NE(DataFormatMessage([&] { row->GetInt("rate"); }), "(no error)");
  EXPECT_NE(DataFormatMessage([&] { row->GetFloatArray("tags"); }), "(no error)");
}

TEST_F(DataTableTest, LoadsOnceEvenWhenTheFileWasMissing) {
  DataGroup missing;
  {
    LogCapture log;
    missing.Load("Later");
    EXPECT_TRUE(log.Contains("GameConfigData/Later.json.txt' not found"));
  }
  // The file exists now, but this group has already used up its one load and stays empty.
  Table("GameConfigData/Later.json.txt", R"([{"MAIN_KEY": 1}])");
  missing.Load("Later");
  EXPECT_EQ(missing.GetDataCount(), 0);

  // A new group does read the file. When the table then grows to two rows, the second Load changes
  // nothing and the count stays 1.
  DataGroup group;
  group.Load("Later");
  Table("GameConfigData/Later.json.txt", R"([{"MAIN_KEY": 1}, {"MAIN_KEY": 2}])");
  group.Load("Later");
  EXPECT_EQ(group.GetDataCount(), 1);
}

TEST_F(DataTableTest, BadTablesFailNamingTheFile) {
  struct Case {
    std::string name;
    std::string text;
    std::string expect;
    int rows_kept;
  };
  // Well-formed JSON, so only its depth can be the reason for refusing it.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  const Case cases[] = {
      {"Dup", R"([{"MAIN_KEY": 1}, {"MAIN_KEY": 2}, {"MAIN_KEY": 1}, {"MAIN_KEY": 4}])",
       "two rows with MAIN_KEY 1", 2},
      {"Broken", R"([{"MAIN_KEY": 1}, )", "is not JSON", 0},
      {"NoKey", R"([{"MAIN_KEY": 1}, {"name": "x"}])", "a row has no MAIN_KEY", 1},
      {"BadKey", R"({"a": {"MAIN_KEY": "one"}})", "MAIN_KEY is not an integer", 0},
      {"Huge", R"([{"MAIN_KEY": 1}, {"MAIN_KEY": 2, "price": 1e400}])",
       "is not JSON: [1].price: number overflow parsing '1e400'", 0},
      {"Deep", R"([{"MAIN_KEY": 1, "rows": )" + deep + "}]",
       "is not JSON: [0].rows[0][0]", 0},  // ... "nested more than 100 levels deep"
  };
  for (const Case& c : cases) {
    Table("GameConfigData/" + c.name + ".json.txt", c.text);
    DataGroup group;
    const std::string msg = DataFormatMessage([&] { group.Load(c.name); });
    EXPECT_NE(msg.find("GameConfigData/" + c.name + ".json.txt"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
    EXPECT_LT(msg.size(), 1000u) << msg;  // a hundred levels of "[0]" at most
    // Rows read before the failure stay in the group. "Dup" keeps keys 1 and 2, fails on the
    // second 1 and never reaches 4. Text that does not parse, such as "Huge", keeps none, although
    // its first row is fine.
    EXPECT_EQ(group.GetDataCount(), c.rows_kept) << c.name;
  }
  // The file is still there from the loop; a new group is needed, since a group loads once.
  EXPECT_NE(DataFormatMessage([&] { DataGroup().Load("Deep"); }).find("nested more than 100 levels"),
            std::string::npos);
}

TEST_F(DataTableTest, MessagesQuoteAShortPrefixOfWhatIsWrong) {
  // A row without its key and a member of the wrong kind, each a megabyte of JSON.
  std::string big = "[";
  // Four characters for each further element, so about 800,000 in all.
  for (int i = 0; i < 200000; ++i) big += (i ? ",\"x\"" : "\"x\"");
  big += "]";
  const std::string tail = std::string(1 << 20, 'y');
  Table("GameConfigData/Big.json.txt",
        R"([{"MAIN_KEY": 1, "list": )" + big + R"(, "word": ")" + tail + R"("}])");
  DataGroup group;
  group.Load("Big");
  const DataOneLine* row = group.GetData(1);
  ASSERT_NE(row, nullptr);
  // Both members fail for their kind, one being an array and the other a long string, and both
  // messages must stay under 200 characters whatever the size of the value.
  for (const char* member : {"list", "word"}) {
    const std::string msg = DataFormatMessage([&] { row->GetInt(member); });
    EXPECT_NE(msg.find(std::string("member '") + member + "' is not an int: "), std::string::npos)
        << msg.substr(0, 200);
    EXPECT_LT(msg.size(), 200u);
  }
  Table("GameConfigData/NoKey.json.txt", R"([{"list": )" + big + "}]");
  // The whole row is quoted here, starting from its first member, and cut short in the same way.
  const std::string msg = DataFormatMessage([&] { DataGroup().Load("NoKey"); });
  EXPECT_NE(msg.find("a row has no MAIN_KEY: {\"list\":[\"x\",\"x\","), std::string::npos) << msg;
  EXPECT_LT(msg.size(), 200u);
}

TEST_F(DataTableTest, PathArgumentAndFileChecks) {
  Table("Levels/List.txt", R"([{"MAIN_KEY": 7, "n": 1}])");
  DataGroup group;
  // With a folder given, the name gets only ".txt": "List" is read from Levels/List.txt, while the
  // default folder adds ".json.txt".
  group.Load("List", "Levels/");
  EXPECT_EQ(group.GetData(7)->GetInt("n"), 1);

  EXPECT_TRUE(DataGroup::IsHaveFile("List", "Levels/"));
  EXPECT_FALSE(DataGroup::IsHaveFile("Other", "Levels/"));
  // The check cuts the name at its first dot: a ".json" table is looked for without it.
  Table("GameConfigData/Shop.json.txt", "[]");
  EXPECT_FALSE(DataGroup::IsHaveFile("Shop"));
  EXPECT_FALSE(DataGroup::IsHaveFile("Shop.json"));
  // "Shop.json" is cut to "Shop", which this file now answers; the table Shop.json.txt beside it
  // plays no part.
  Table("GameConfigData/Shop.txt", "[]");
  EXPECT_TRUE(DataGroup::IsHaveFile("Shop.json"));
}

TEST_F(DataTableTest, TextIsDecodedByItsByteOrderMark) {
  // Mixes two spellings in one string: the accented letter as raw UTF-8 bytes, which need an
  // ordinary literal between the raw ones, and the last character as an escaped surrogate pair.
  const std::string json = R"([{"MAIN_KEY": 1, "name": "caf)"
                           "\xc3\xa9"
                           R"( \ud83c\udfa1"}])";
  // The pair d83c dfa1 is the code point 0x1F3A1, four bytes in UTF-8.
  const std::string expected = "caf\xc3\xa9 \xf0\x9f\x8e\xa1";
  // Puts a zero byte beside each character, before it in big-endian order and after it in
  // little-endian. That is valid UTF-16 for ASCII input only. The braces build a string of exactly
  // two characters, so the zero byte is kept.
  auto utf16 = [](const std::string& ascii_json, bool big) {
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (unsigned char c : ascii_json) {
      out +=
          big ? std::string{'\0', static_cast<char>(c)} : std::string{static_cast<char>(c), '\0'};
    }
    return out;
  };
  // The same row with everything beyond ASCII escaped, so that utf16 can widen it.
  const std::string ascii = R"([{"MAIN_KEY": 1, "name": "caf\u00e9 \ud83c\udfa1"}])";
  const std::pair<const char*, std::string> files[] = {
      {"Plain", json},
      {"Bom8", "\xEF\xBB\xBF" + json},
      {"Le16", utf16(ascii, false)},
      {"Be16", utf16(ascii, true)},
  };
  for (const auto& [name, bytes] : files) {
    Table(std::string("GameConfigData/") + name + ".json.txt", bytes);
    DataGroup group;
    group.Load(name);
    ASSERT_EQ(group.GetDataCount(), 1) << name;
    EXPECT_EQ(group.GetData(1)->GetString("name"), expected) << name;
  }
  // Surrogate pairs written as raw UTF-16 units, and UTF-32.
  EXPECT_EQ(StringHelper::ReadFromBytes({0xFF, 0xFE, 0x3c, 0xd8, 0xa1, 0xdf}), "\xf0\x9f\x8e\xa1");
  // The mark 00 00 FE FF announces big-endian UTF-32, and the next four bytes are the one code
  // point 0x1F3A1.
  EXPECT_EQ(StringHelper::ReadFromBytes({0x00, 0x00, 0xFE, 0xFF, 0x00, 0x01, 0xF3, 0xA1}),
            "\xf0\x9f\x8e\xa1");
}

TEST(JsonHelper, ParsesTheTextOfANodeOrGivesZero) {
  using nlohmann::json;
  // Blanks around a number are accepted, but fractions, hex and other text give 0. One past the
  // largest int gives 0 as well and does not wrap. The smallest int is written as a subtraction
  // because 2147483648 does not fit an int literal.
  const std::pair<json, int32_t> ints[] = {
      {json(12), 12},          {json("-7"), -7},
      {json(" +3 "), 3},       {json(-2147483648LL), -2147483647 - 1},
      {json(2147483648LL), 0}, {json("1.5"), 0},
      {json(1.5), 0},          {json("abc"), 0},
      {json(nullptr), 0},      {json::array({1}), 0},
      {json("0x10"), 0},
  };
  for (const auto& [node, value] : ints) EXPECT_EQ(JsonHelper::IntParse(node), value) << node;
  // This is 2 to the power 53, plus 1, which a double cannot hold: a detour through one would end
  // in 992.
  EXPECT_EQ(JsonHelper::LongParse(json("9007199254740993")), 9007199254740993LL);
  EXPECT_EQ(JsonHelper::LongParse(json("x")), 0);
  EXPECT_EQ(JsonHelper::FloatParse(json("0.1")), 0.1f);
  EXPECT_EQ(JsonHelper::FloatParse(json(-2.5)), -2.5f);
  EXPECT_EQ(JsonHelper::FloatParse(json("1e3")), 1000.0f);
  // The whole text has to be a number; reading does not stop at the comma and return 1.
  EXPECT_EQ(JsonHelper::FloatParse(json("1,5")), 0.0f);
  EXPECT_EQ(JsonHelper::FloatParse(json("--1")), 0.0f);
  EXPECT_TRUE(JsonHelper::IsJson(R"({"a": [1, 2]})"));
  EXPECT_FALSE(JsonHelper::IsJson(R"({"a": [1, 2})"));
  EXPECT_FALSE(JsonHelper::IsJson(""));
}

// A record with one field of each harder shape: a vector, a list of records and a list of lists,
// one of them empty in the test. The same VisitFields serves writing and reading, and the field
// names become the JSON members.
struct ShopSheet {
  std::string title = "park";
  Vector3 anchor;
  std::vector<shopGameData> rows;
  std::vector<std::vector<int32_t>> grid;
  void VisitFields(FieldVisitor& v) {
    FG_FIELD(v, title);
    FG_FIELD(v, anchor);
    FG_FIELD(v, rows);
    FG_FIELD(v, grid);
  }
};

TEST(JsonHelper, RecordsToAndFromJson) {
  JsonHelper json;
  ShopSheet sheet;
  sheet.anchor = {1.5f, 0.1f, -2.0f};
  shopGameData bear;
  bear.type = buildingType::bear;
  bear.buyTime = 0.7f;
  sheet.rows = {shopGameData(), bear};
  sheet.grid = {{1, 2}, {}, {3}};
  // Floats are written in short form: 0.1f stays 0.1 instead of the longer digits it has as a
  // double, and -2 keeps its ".0".
  const std::string text = json.ClassToJson(sheet);
  EXPECT_NE(text.find(R"("anchor":[1.5,0.1,-2.0])"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("buyTime":0.7)"), std::string::npos) << text;

  const ShopSheet back = json.JsonToClass<ShopSheet>(text);
  EXPECT_EQ(back.title, "park");
  EXPECT_TRUE(back.anchor.Equals(sheet.anchor));
  ASSERT_EQ(back.rows.size(), 2u);
  EXPECT_EQ(back.rows[1].type, buildingType::bear);
  EXPECT_EQ(back.rows[1].buyTime, 0.7f);
  EXPECT_EQ(back.grid, sheet.grid);

  // Missing members keep their defaults; unknown ones are ignored.
  const auto row = json.JsonToClass<shopGameData>(R"({"unlockPrice": 80, "colour": "red"})");
  EXPECT_EQ(row.unlockPrice, 80);
  EXPECT_EQ(row.levelUPPrice, 500);

  // Records are stricter than table rows: a quoted "80" is refused here, where GetInt accepts
  // "25". 3000000000 is above the int limit of 2147483647, the fourth text is never closed, and
  // the last is a list instead of an object.
  for (const char* bad : {R"({"unlockPrice": "80"})", R"({"unlockPrice": 1.5})",
                          R"({"unlockPrice": 3000000000})", R"({"unlockPrice": 8)", "[]"}) {
    EXPECT_THROW(json.JsonToClass<shopGameData>(bad), DataFormatError) << bad;
  }
  EXPECT_THROW(json.JsonToClass<ShopSheet>(R"({"anchor": [1, 2]})"), DataFormatError);

  // Numbers beyond a double or a float, and nesting beyond the limit, name the member.
  const std::pair<std::string, std::string> refused[] = {
      {R"({"buyTime": 1e400})", "buyTime: number overflow parsing '1e400'"},
      {R"({"rows": [{}, {"buyTime": -1e300}]})",
       "member 'buyTime' is out of the range of a 32-bit float"},
      {R"({"anchor": [1, 2, 1e39]})", "member 'anchor' is out of the range of a 32-bit float"},
      {R"({"rows": )" + std::string(5000, '[') + std::string(5000, ']') + "}",
       "rows[0][0][0]"},
  };
  // 1e400 is too big even for a double, so parsing itself fails. -1e300 and 1e39 do parse, but lie
  // beyond a float's limit of about 3.4e38 and are refused at the member.
  for (const auto& c : refused) {
    const std::string msg = DataFormatMessage([&] { json.JsonToClass<ShopSheet>(c.first); });
    EXPECT_NE(msg.find(c.second), std::string::npos) << msg.substr(0, 300);
  }
  // The brackets are never closed, yet the message is about depth: the limit is reached before the
  // end of the text.
  EXPECT_NE(DataFormatMessage([&] {
              json.JsonToClass<ShopSheet>(R"({"rows": )" + std::string(200, '[') + "}");
            }).find("nested more than 100 levels deep"),
            std::string::npos);
}

TEST(FileReadAndWrightHelper, NamesAndFiles) {
  EXPECT_EQ(FileReadAndWrightHelper::GetFileNameInPath("a/b/c.txt"), "c");
  // Only the last extension goes, and the dot in the folder name does not count.
  EXPECT_EQ(FileReadAndWrightHelper::GetFileNameInPath("a/b.d/c.tar.gz"), "c.tar");
  EXPECT_EQ(FileReadAndWrightHelper::GetFileNameInPath("c.txt"), "c");
  EXPECT_EQ(FileReadAndWrightHelper::GetFileNameInPath("a.d/c"), "c");
  EXPECT_EQ(FileReadAndWrightHelper::GetFileNameInPath("x::name--rest", "::", "--"), "name");

  testing::TempDir dir;
  const std::string log = dir.File("log.txt");
  EXPECT_FALSE(FileReadAndWrightHelper::IsHaveFile(log));
  EXPECT_EQ(FileReadAndWrightHelper::fsReadFileByLine(log, ""), "");
  ASSERT_TRUE(FileReadAndWrightHelper::WriteFileByLine(log, "one"));
  // Each call appends a line with its line break, whereas fsWriteFileByLine below replaces the
  // whole file and adds none.
  ASSERT_TRUE(FileReadAndWrightHelper::WriteFileByLine(log, "two"));
  EXPECT_EQ(ReadBytes(log), "one\ntwo\n");
  ASSERT_TRUE(FileReadAndWrightHelper::fsWriteFileByLine(log, "caf\xc3\xa9"));
  EXPECT_EQ(ReadBytes(log), "caf\xc3\xa9");
  EXPECT_EQ(FileReadAndWrightHelper::fsReadFileByLine(log, "unused"), "caf\xc3\xa9");
  {
    LogCapture capture;
    // The folder is not created; the call returns false and the log names the path.
    EXPECT_FALSE(FileReadAndWrightHelper::WriteFileByLine(dir.File("no/such/dir.txt"), "x"));
    EXPECT_TRUE(capture.Contains("no/such/dir.txt"));
  }

  const std::string root = dir.File("Assets/Resources/Game/npcs/");
  std::filesystem::create_directories(root + "deep");
  for (const char* f : {"b.prefab", "b.prefab.meta", "a.png", "deep/c.x.y"})
    WriteBytes(root + f, "");
  // The leftover entry shows that the list is replaced, not extended; a folder that does not exist
  // empties it too.
  std::vector<std::string> list = {"stale"};
  FileReadAndWrightHelper::ReadAllFileList(root, list);
  const std::string prefix = dir.File("Game/npcs/");
  // Paths lose "Assets/Resources/" and all extensions, so c.x.y becomes c, listed without its
  // subfolder. The result is in name order although b was written first, and b appears once
  // despite its .meta neighbour.
  EXPECT_EQ(list, (std::vector<std::string>{prefix + "a", prefix + "b", prefix + "c"}));
  FileReadAndWrightHelper::ReadAllFileList(dir.File("nothing/"), list);
  EXPECT_TRUE(list.empty());
}

TEST_F(DataTableTest, DataManagerReadsTheLevelList) {
  Table("GameConfigData/LevelData.json.txt",
        R"([{"MAIN_KEY": 100001, "filePath": "Game/levels/level01"},
            {"MAIN_KEY": 100002, "filePath": "Game/levels/level02"}])");
  LogCapture log;
  DataManager& data = DataManager::instance();
  EXPECT_EQ(&data, &DataManager::instance());
  EXPECT_EQ(data.getMaxLevelNum(), 2);
  // The argument is a level number, not a MAIN_KEY: 2 finds the row keyed 100002, and 3, one past
  // the list, gives an empty path.
  EXPECT_EQ(data.getMapFilePath(2), "Game/levels/level02");
  EXPECT_TRUE(log.Contains("path=Game/levels/level02"));
  EXPECT_EQ(data.getMapFilePath(3), "");
  EXPECT_EQ(data.getMapFilePath("1,2", 0), "");
}

}  // namespace
}  // namespace fg
