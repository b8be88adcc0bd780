// The recording file: written and read back exactly; anything else refused by line and field.
#include <gtest/gtest.h>

#include <string>

#include "tooling/input_recording.h"

namespace fg::testing {
namespace {

const std::string kHead = "fairground-recording 1\nseed 7\nlevel 0\nframes 100\nevery 50\n";

TEST(InputRecording, WritesAndReadsBackEveryValueExactly) {
  InputRecording r;
  // The largest 64-bit unsigned value: reading it through a signed integer or a double would
  // change it.
  r.seed = 18446744073709551615ull;
  r.level = 3;
  r.frames = 100;
  r.every = 50;
  // Two inputs may share frame 0, since only going back is refused. With 100 frames the last input
  // frame is 99; a row below shows 100 refused. The fractions need enough written digits to give
  // the same float again.
  r.inputs = {{0, InputRecording::Action::kPress, {540, 700}},
              {0, InputRecording::Action::kMove, {390.001678f, -0.1f}},
              {99, InputRecording::Action::kRelease, {1e-7f, 1080}}};
  // A hash may stand at frame 100, the frame count itself, unlike an input. The leading zero of
  // the first hash and the zero digest must survive, and the second hash carries no object digests
  // at all.
  r.hashes = {{50, 0x0123456789abcdefull, {0, 0xfedcba9876543210ull}},
              {100, 0xffffffffffffffffull, {}}};
  // One value of each type, so the type has to be written with the value. The line break inside
  // the string must be escaped, because the file is read line by line.
  r.save = {{"GoldPoint", int32_t{5000}}, {"Name", std::string("two words\n")}, {"Vol", 0.3f}};
  auto back = InputRecording::Parse(r.Write(), "r.txt");
  ASSERT_TRUE(back) << back.error().ToString();
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->level, 3);
  EXPECT_EQ(back->inputs, r.inputs);
  EXPECT_EQ(back->hashes, r.hashes);
  // The loop below indexes both lists by the same i, so a size mismatch has to stop the test here.
  ASSERT_EQ(back->save.size(), r.save.size());
  for (size_t i = 0; i < r.save.size(); ++i) {
    EXPECT_EQ(back->save[i].key, r.save[i].key);
    EXPECT_EQ(back->save[i].value, r.save[i].value) << r.save[i].key;
  }
  // Comments, blank lines, CRLF and the first version (no save) are read too.
  auto crlf = InputRecording::Parse("fairground-recording 1\r\n# made by hand\r\n\r\nseed 1\r\n"
                                    "level 0\r\nframes 1\r\nevery 0\r\nhash 1 0123456789abcdef\r\n",
                                    "r.txt");
  EXPECT_TRUE(crlf) << crlf.error().ToString();
  // A run of no frames has no hash; the end line closes it, comments may follow.
  auto empty = InputRecording::Parse(
      "fairground-recording 3\nseed 1\nlevel 0\nframes 0\nevery 0\nend\n# kept by hand\n", "r.txt");
  EXPECT_TRUE(empty) << empty.error().ToString();
}

TEST(InputRecording, DamagedOrForeignFilesAreRefusedWithLineAndField) {
  // The expected part is a fragment, often only line and field, so the rest of the wording stays
  // free. Two hashes of frame 50 are refused, while inputs of the same frame are allowed: hash
  // frames must rise. The row without the every line expects no line number.
  const std::pair<std::string, std::string> cases[] = {
      {"", "line 1: format"},
      {"{\"json\": true}\n", "line 1: format"},
      {"fairground-recording 5\n", "line 1: version"},
      {kHead + "save {\"GoldPoint\": {\"int\": 1.5}}\n", "line 6: save.GoldPoint.int"},
      {kHead + "save [1]\n", "line 6: save: missing or not an object"},
      {kHead + "save {\"a\": {\"int\": 1}\n", "line 6: save: is not valid JSON"},
      {kHead + "save {}\nsave {}\n", "line 7: save: given twice"},
      {kHead + "seed 8\n", "line 6: seed: given twice"},
      {"fairground-recording 1\nseed 7\nlevel 0\nframes 100\n", "every: missing"},
      {"fairground-recording 1\nseed -1\n", "line 2: seed"},
      {"fairground-recording 1\nframes 99999999999\n", "line 2: frames"},
      {kHead + "input 5 press 1 2\nwiggle 3\n", "line 7: wiggle: unknown field"},
      {kHead + "input 5 tap 1 2\n", "line 6: input.action"},
      {kHead + "input 5 press 1 nan\n", "line 6: input.y"},
      {kHead + "input 5 press 1e9 2\n", "line 6: input.x"},
      {kHead + "input 100 press 1 2\n", "line 6: input.frame"},
      {kHead + "input 7 press 1 2\ninput 6 move 1 2\n", "line 7: input.frame: goes back"},
      {kHead + "input 7 press 1 2 3\n", "line 6: input: takes"},
      {kHead + "hash 50 12345\n", "line 6: hash.value"},
      {kHead + "hash 50 0123456789abcdeg\n", "line 6: hash.value"},
      {kHead + "hash 101 0123456789abcdef\n", "line 6: hash.frame"},
      {kHead + "hash 50 0123456789abcdef\nhash 50 0123456789abcdef\n", "line 7: hash.frame"},
      {"fairground-recording 1\nseed 7\nlevel 0\nframes 100\nhash 50 0123456789abcdef\nevery 1\n",
       "line 5: hash: seed, level, frames and every must come first"},
  };
  for (const auto& [text, where] : cases) {
    auto r = InputRecording::Parse(text, "rec.txt");
    ASSERT_FALSE(r) << text;
    const std::string message = r.error().ToString();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the file name given to Parse.
    EXPECT_EQ(message.rfind("rec.txt: ", 0), 0u) << message;
    EXPECT_NE(message.find(where), std::string::npos) << text << "\n-> " << message;
  }
}

// A tuned run keeps its tuning file's name and whole contents, checked as a tuning file is; a
// version 3 file has no tuning line to give.
TEST(InputRecording, KeepsTheTuningOfTheRunCheckedAsATuningFile) {
  const std::string head = "fairground-recording 4\nseed 7\nlevel 0\nframes 0\nevery 0\n";
  InputRecording r;
  r.tuningFile = "my tunings/cheap.json";
  // Compared as text below, so spacing and key order must come back as they were.
  r.tuning = R"({"park":{"NPCCreateTime":3},"shops":{"coffee":{"unlockPrice":10}}})";
  auto back = InputRecording::Parse(r.Write(), "r.txt");
  ASSERT_TRUE(back) << back.error().ToString();
  EXPECT_EQ(back->tuningFile, r.tuningFile);
  EXPECT_EQ(back->tuning, r.tuning);
  // A recording left at its defaults must be readable too, and its missing tuning reads as an
  // empty string.
  auto none = InputRecording::Parse(InputRecording().Write(), "r.txt");
  ASSERT_TRUE(none) << none.error().ToString();
  EXPECT_EQ(none->tuning, "");

  const std::pair<std::string, std::string> cases[] = {
      {head + "tuning {\"file\": \"a.json\", \"values\": {\"shops\": {\"coffee\": "
              "{\"unlockPrice\": -5}}}}\n",
       "line 6: tuning.values.shops.coffee.unlockPrice: -5 is out of range"},
      {head + "tuning {\"file\": \"a.json\", \"values\": {\"fast\": 1}}\n",
       "line 6: tuning.values.fast: unknown field"},
      {head + "tuning {\"file\": \"a.json\"}\n", "line 6: tuning: must be an object of a"},
      {head + "tuning {\"file\": \"\", \"values\": {}}\n", "line 6: tuning.file: is empty"},
      {head + "tuning {\"file\": \"a.json\", \"values\": {}\n", "line 6: tuning: is not valid JSON"},
      {head + "tuning {\"file\": \"a\", \"values\": {}}\ntuning {\"file\": \"a\", \"values\": {}}\n",
       "line 7: tuning: given twice"},
      {"fairground-recording 3\nseed 7\nlevel 0\nframes 0\nevery 0\n"
       "tuning {\"file\": \"a\", \"values\": {}}\n",
       "line 6: tuning: unknown field"},
      // The objects' digests go with the hash just before them.
      {head + "objects 0 0123456789abcdef\n", "line 6: objects.frame: does not follow the hash"},
      {"fairground-recording 4\nseed 7\nlevel 0\nframes 9\nevery 0\nhash 9 0123456789abcdef\n"
       "objects 9 0123456789abcde\n",
       "line 7: objects.digests: not 16 hex digits each"},
      {"fairground-recording 4\nseed 7\nlevel 0\nframes 9\nevery 0\nhash 9 0123456789abcdef\n"
       "objects 9 0123456789abcdeg\n",
       "line 7: objects.digests: not 16 hex digits each"},
      {"fairground-recording 4\nseed 7\nlevel 0\nframes 9\nevery 0\nhash 9 0123456789abcdef\n"
       "objects 9 0123456789abcdef\nobjects 9 0123456789abcdef\n",
       "line 8: objects.frame: does not follow the hash of frame 9"},
  };
  for (const auto& [text, where] : cases) {
    auto parsed = InputRecording::Parse(text, "rec.txt");
    ASSERT_FALSE(parsed) << text;
    const std::string message = parsed.error().ToString();
    EXPECT_NE(message.find(where), std::string::npos) << text << "\n-> " << message;
  }
}

// Cut short (before its first hash, before its end) or asking for absurd work: refused at once,
// naming the line where it stops or the field that asks.
TEST(InputRecording, ACutOrAbsurdRecordingIsRefused) {
  // Version 3 demands the closing end line, which is what lets a cut after the last hash be
  // noticed.
  const std::string head = "fairground-recording 3\nseed 7\nlevel 0\nframes 100\nevery 50\n";
  const std::string whole = head + "input 5 press 1 2\nhash 50 0123456789abcdef\n"
                                   "hash 100 0123456789abcdef\nend\n";
  // The uncut text must pass first; otherwise the refusals below could come from something other
  // than the cut.
  ASSERT_TRUE(InputRecording::Parse(whole, "rec.txt"));
  const std::pair<std::string, std::string> cases[] = {
      {head, "line 6: hash: missing the hash of the last frame (100): the recording is cut short"},
      {head + "input 5 press 1 2\n", "line 7: hash: missing the hash of the last frame (100)"},
      {kHead + "hash 50 0123456789abcdef\n", "line 7: hash: missing the hash of the last frame"},
      {whole.substr(0, whole.size() - 4), "line 9: end: missing: the recording is cut short"},
      {whole + "hash 100 0123456789abcdef\n", "line 10: hash: after the end line"},
      {head + "end 3\n", "line 6: end: takes nothing"},
      {kHead + "end\n", "line 6: end: unknown field"},  // no end line before version 3
      {"fairground-recording 3\nseed 1\nlevel 0\nframes 5184000\nevery 1\n",
       "line 5: every: frames 5184000 with every 1 ask for 5184000 hashes, more than the limit of "
       "36000"},
      {"fairground-recording 3\nseed 1\nlevel 0\nevery 2\nframes 72002\n",
       "line 5: frames: frames 72002 with every 2 ask for 36001 hashes"},
  };
  for (const auto& [text, where] : cases) {
    auto r = InputRecording::Parse(text, "rec.txt");
    ASSERT_FALSE(r) << text;
    const std::string message = r.error().ToString();
    EXPECT_EQ(message.rfind("rec.txt: ", 0), 0u) << message;
    EXPECT_NE(message.find(where), std::string::npos) << text << "\n-> " << message;
  }
}

}  // namespace
}  // namespace fg::testing
