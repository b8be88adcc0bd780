// `fairground simulate`, `run --record` and `replay`: a seed and the same pointer input give the
// same state hashes, which a golden value pins; a recording replays to them, and one changed
// frame of it diverges at the first hash after it.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "runtime/prefs/preference_store.h"
#include "support/save_file.h"
#include "support/temp_dir.h"

namespace {

using fg::testing::ReadBytes;
using fg::testing::RunShell;
using fg::testing::TempDir;
using fg::testing::WriteBytes;

fg::testing::CommandOutput Cli(const std::string& args) {
  return RunShell(std::string(FG_APP_PATH) + " " + args + " 2>/dev/null");
}

std::string FinalHash(const std::string& output) {
  std::smatch m;
  return std::regex_search(output, m, std::regex("final hash: ([0-9a-f]{16})")) ? m[1].str() : "";
}

TEST(SimulateCommand, GoldenHashRecordAndReplay) {
  TempDir dir;
  const std::string rec = dir.File("run.rec");
  const std::string args = "simulate --seed 7 --seconds 20 --every 5 --autopilot";
  const auto first = Cli(args + " --record '" + rec + "'");
  ASSERT_EQ(first.status, 0) << first.output;
  // The park after this run. A change of game behaviour, content or tuning changes it: when
  // the change is meant, put the new value here and say so in the commit.
  EXPECT_EQ(FinalHash(first.output), "a79f17bf6a6c667b") << first.output;
  const auto again = Cli(args);
  EXPECT_EQ(again.output, first.output.substr(0, first.output.find("recording:")));
  // The navigation mesh is the same however many threads build it.
  EXPECT_EQ(Cli(args + " --threads 1").output, again.output);
  EXPECT_EQ(Cli(args + " --threads 5").output, again.output);
  EXPECT_NE(FinalHash(Cli("simulate --seed 8 --seconds 20 --autopilot").output),
            FinalHash(first.output));

  const auto replay = Cli("replay '" + rec + "'");
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_EQ(FinalHash(replay.output), FinalHash(first.output));
  EXPECT_NE(replay.output.find("replay matches the recording (4 hashes checked)"),
            std::string::npos) << replay.output;

  // One input frame moved elsewhere: the walk changes, and the next hash (frame 600) says so.
  std::string text = ReadBytes(rec);
  const size_t at = text.find("\ninput 400 move ");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, text.find('\n', at + 1) - at, "\ninput 400 move 100 100");
  const std::string changed = dir.File("changed.rec");
  WriteBytes(changed, text);
  const auto diverged = Cli("replay '" + changed + "'");
  EXPECT_EQ(diverged.status, 1) << diverged.output;
  EXPECT_NE(diverged.output.find("diverges at frame 600"), std::string::npos) << diverged.output;
}

// A run on a played save (level 3, money to spend) replays to its hashes from the save it
// started on; without that save the replay diverges at its first hash.
TEST(SimulateCommand, ARecordedRunReplaysFromTheSaveItStartedOn) {
  TempDir dir;
  const std::string save = dir.File("played.db"), rec = dir.File("run.rec");
  {
    auto store = fg::testing::OpenOrFail(save);
    ASSERT_TRUE(store);
    store->SetInt("LevelNum", 3);
    store->SetInt("GoldPoint", 5000);
    store->SetString("Name", "a b\nc");
  }
  const auto run = RunShell(std::string(FG_APP_PATH) + " run --save '" + save +
                            "' --seconds 12 --every 2 --autopilot --record '" + rec + "' 2>/dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("park: level 3"), std::string::npos) << run.output;
  ASSERT_NE(FinalHash(run.output), "") << run.output;

  const auto replay = Cli("replay '" + rec + "'");
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_EQ(FinalHash(replay.output), FinalHash(run.output));
  EXPECT_NE(replay.output.find("replay matches the recording (6 hashes checked)"),
            std::string::npos) << replay.output;

  std::string text = ReadBytes(rec);
  const size_t at = text.find("\nsave {");
  ASSERT_NE(at, std::string::npos) << text;
  text.erase(at, text.find('\n', at + 1) - at);
  const std::string fresh = dir.File("fresh.rec");
  WriteBytes(fresh, text);
  const auto diverged = Cli("replay '" + fresh + "'");
  EXPECT_EQ(diverged.status, 1) << diverged.output;
  EXPECT_NE(diverged.output.find("diverges at frame 120"), std::string::npos) << diverged.output;

  // A replay starts in the park: another scene cannot be recorded.
  EXPECT_EQ(RunShell(std::string(FG_APP_PATH) + " run --scene Splash --seconds 1 --record '" + rec +
                     "' 2>/dev/null").status, 2);
}

TEST(SimulateCommand, ReplayRefusesAForeignFileNamingLineAndField) {
  TempDir dir;
  const std::string rec = dir.File("bad.rec");
  WriteBytes(rec, "fairground-recording 1\nseed 7\nlevel 0\nframes 10\nevery 0\ninput 3 poke 1 2\n");
  const auto run = RunShell(std::string(FG_APP_PATH) + " replay '" + rec + "' 2>&1");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find(rec + ": line 6: input.action"), std::string::npos) << run.output;

  // A recording cut before its first hash, or before its end line, is damaged: nothing replays.
  const std::string cut = dir.File("cut.rec");
  ASSERT_EQ(Cli("simulate --seconds 2 --every 1 --record '" + cut + "'").status, 0);
  const std::string whole = ReadBytes(cut);
  struct Case {
    size_t keep;  // bytes of the whole recording
    const char* where;
  };
  // Each hash line is followed by the objects' digests at that frame.
  const Case cases[] = {{whole.find("hash "), ": line 6: hash: missing the hash of the last frame"},
                        {whole.size() - 4 - 5, ": line 9: objects.digests: not 16 hex digits"},
                        {whole.size() - 4, ": line 10: end: missing"}};
  for (const Case& c : cases) {
    WriteBytes(cut, whole.substr(0, c.keep));
    const auto replay = RunShell(std::string(FG_APP_PATH) + " replay '" + cut + "' 2>&1");
    EXPECT_EQ(replay.status, 1) << replay.output;
    EXPECT_NE(replay.output.find(cut + c.where), std::string::npos) << replay.output;
    EXPECT_EQ(replay.output.find("replay matches"), std::string::npos) << replay.output;
  }
  // A run that would ask for too many hashes is refused before it starts.
  const auto absurd = RunShell(std::string(FG_APP_PATH) + " simulate --seconds 86400 --every 0.02 2>&1");
  EXPECT_EQ(absurd.status, 2) << absurd.output;
  EXPECT_NE(absurd.output.find("--every: "), std::string::npos) << absurd.output;
  EXPECT_NE(absurd.output.find("more than the limit of 36000"), std::string::npos) << absurd.output;
}

// The digest and path of each object line of a state dump, in order.
std::vector<std::pair<std::string, std::string>> DumpObjects(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::regex line("\nobject ([0-9a-f]{16}) [0-9]+ ([^\n]*)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
       ++it)
    out.emplace_back((*it)[1].str(), (*it)[2].str());
  return out;
}

// A tuned run's recording keeps its tuning and replays with it, the file gone. Replayed with
// another tuning it diverges, and the recording's object digests name the first object that
// differs there; so do the dumps of the two runs at that frame, where every object before it
// is the same in both.
TEST(SimulateCommand, ARecordingReplaysWithItsTuningAndADivergenceNamesTheObject) {
  TempDir dir;
  const std::string tuning = dir.File("cheap.json"), rec = dir.File("cheap.rec");
  WriteBytes(tuning, R"({"shops":{"coffee":{"unlockPrice":10}},"park":{"NPCCreateTime":3}})");
  const std::string args = "simulate --seed 7 --seconds 20 --every 5 --autopilot";
  const auto plain = Cli(args);
  const auto tuned = Cli(args + " --tuning '" + tuning + "' --record '" + rec + "'");
  ASSERT_EQ(tuned.status, 0) << tuned.output;
  EXPECT_NE(FinalHash(tuned.output), FinalHash(plain.output));
  EXPECT_EQ(FinalHash(Cli(args + " --tuning default").output), FinalHash(plain.output));
  std::filesystem::remove(tuning);
  // The scene's own tuning in place of the recorded one: said, and the run diverges.
  const auto own = RunShell(std::string(FG_APP_PATH) + " replay '" + rec + "' --tuning default 2>&1");
  EXPECT_EQ(own.status, 1) << own.output;
  EXPECT_NE(own.output.find("replaying with 'default' instead"), std::string::npos) << own.output;
  const auto replay = Cli("replay '" + rec + "'");
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_NE(replay.output.find("tuning: " + tuning + ", as recorded"), std::string::npos)
      << replay.output;
  EXPECT_EQ(FinalHash(replay.output), FinalHash(tuned.output));

  const std::string other = dir.File("dear.json");
  WriteBytes(other, R"({"shops":{"coffee":{"unlockPrice":12}},"park":{"NPCCreateTime":3}})");
  const auto diverged = Cli("replay '" + rec + "' --tuning '" + other + "'");
  EXPECT_EQ(diverged.status, 1) << diverged.output;
  const std::string object = " object ([^\n]*) \\(recorded ([0-9a-f]{16}), replayed ([0-9a-f]{16})\\)";
  std::smatch named;
  ASSERT_TRUE(std::regex_search(diverged.output, named,
                                std::regex("diverges at frame ([0-9]+)[^\n]*\nfirst difference at "
                                           "frame \\1:" + object)))
      << diverged.output;
  const std::string frame = named[1].str();

  const std::string recorded = dir.File("recorded.dump"), replayed = dir.File("replayed.dump");
  EXPECT_EQ(Cli("replay '" + rec + "' --dump-at " + frame + " --dump '" + recorded + "'").status, 0);
  const auto compared = Cli("replay '" + rec + "' --tuning '" + other + "' --compare '" + recorded +
                            "' --dump '" + replayed + "'");
  EXPECT_EQ(compared.status, 1) << compared.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(compared.output, m,
                                std::regex("first difference at frame " + frame + " from [^:]*:" + object)))
      << compared.output;
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(m[k - 1].str(), named[k].str());
  const auto a = DumpObjects(ReadBytes(recorded)), b = DumpObjects(ReadBytes(replayed));
  ASSERT_GT(a.size(), 100u);
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  ASSERT_LT(at, a.size());
  EXPECT_EQ(a[at].second, m[1].str());
  EXPECT_EQ(a[at].first, m[2].str());
  EXPECT_EQ(b[at].first, m[3].str());
  // The same dump compared with itself: no difference; never written over.
  EXPECT_EQ(Cli("replay '" + rec + "' --compare '" + recorded + "'").status, 0);
  EXPECT_EQ(Cli("replay '" + rec + "' --compare '" + recorded + "' --dump '" + recorded + "'").status, 1);
  EXPECT_EQ(DumpObjects(ReadBytes(recorded)), a);

  WriteBytes(tuning, R"({"shops":{"coffee":{"unlockPrice":-5}}})");
  const auto bad = RunShell(std::string(FG_APP_PATH) + " " + args + " --tuning '" + tuning + "' 2>&1");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.output.find(tuning + ": shops.coffee.unlockPrice: -5 is out of range"),
            std::string::npos) << bad.output;
  // render takes the same option and refuses the same file before it plays.
  const auto badRender = RunShell(std::string(FG_APP_PATH) + " render --at 1 --out '" +
                                  dir.File("p.png") + "' --tuning '" + tuning + "' 2>&1");
  EXPECT_EQ(badRender.status, 1);
  EXPECT_NE(badRender.output.find(tuning + ": shops.coffee.unlockPrice: -5 is out of range"),
            std::string::npos) << badRender.output;
  EXPECT_FALSE(std::filesystem::exists(dir.File("p.png")));
}

// `simulate` and `render` go on from the save a played run left (level 2, its money), reading
// that file only; the run's recording carries the save, so it replays. No file or a damaged one
// is refused, naming it, and left as it was.
TEST(SimulateCommand, SimulateAndRenderGoOnFromTheSaveARunLeft) {
  TempDir dir;
  const std::string save = dir.File("played.db");
  const auto played = RunShell(std::string("timeout 120 ") + FG_APP_PATH +
                               " run --autopilot --levels 1 --seed 3 --save '" + save + "' 2>/dev/null");
  ASSERT_EQ(played.status, 0) << played.output;
  ASSERT_NE(played.output.find("next: level 2, saved to play on"), std::string::npos) << played.output;
  const std::string bytes = ReadBytes(save);
  int32_t money = 0;
  {
    auto original = fg::testing::OpenOrFail(save);
    ASSERT_TRUE(original);
    ASSERT_EQ(original->GetInt("LevelNum"), 2);
    money = original->GetInt("GoldPoint");
  }
  ASSERT_GT(money, 0);
  const std::string start = "start: level 2 (Game/levels/level02), money " + std::to_string(money) + "\n";

  const std::string rec = dir.File("go-on.rec");
  const auto simulated = Cli("simulate --from-save '" + save + "' --seconds 6 --every 2 --autopilot --record '" + rec + "'");
  ASSERT_EQ(simulated.status, 0) << simulated.output;
  EXPECT_EQ(simulated.output.rfind(start, 0), 0u) << simulated.output;
  // A fresh save's level 2 is another game.
  const auto fresh = Cli("simulate --level 2 --seconds 6 --autopilot");
  EXPECT_EQ(fresh.output.rfind("start: level 2 (Game/levels/level02), money 0\n", 0), 0u) << fresh.output;
  EXPECT_NE(FinalHash(fresh.output), FinalHash(simulated.output));
  const auto replay = Cli("replay '" + rec + "'");
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_NE(replay.output.find("replay matches the recording (3 hashes checked)"), std::string::npos)
      << replay.output;

  const auto rendered = Cli("render --from-save '" + save + "' --at 2 --out '" + dir.File("p.png") + "'");
  ASSERT_EQ(rendered.status, 0) << rendered.output;
  EXPECT_EQ(rendered.output.rfind(start + "picture: ", 0), 0u) << rendered.output;
  EXPECT_TRUE(ReadBytes(save) == bytes) << "the carried save changed";

  WriteBytes(dir.File("junk.db"), std::string(4096, 'x'));
  const struct {
    std::string command, message;
  } refused[] = {
      {"simulate --from-save '" + dir.File("none.db") + "'", "--from-save '" + dir.File("none.db") + "': no such save file"},
      {"render --out '" + dir.File("q.png") + "' --from-save '" + dir.File("junk.db") + "'", dir.File("junk.db")},
      {"simulate --from-save '" + dir.path().string() + "'", "': not a file"},
  };
  for (const auto& c : refused) {
    const auto run = RunShell(std::string(FG_APP_PATH) + " " + c.command + " 2>&1");
    EXPECT_EQ(run.status, 1) << c.command << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.command << "\n" << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("none.db")));
  EXPECT_EQ(ReadBytes(dir.File("junk.db")), std::string(4096, 'x'));
}

}  // namespace
