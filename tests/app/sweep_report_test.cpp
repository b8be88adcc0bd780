// `fairground report --sweep`: the plan it prints, a sweep played here against the same sweep
// played in shards and merged (the same bytes in every file), and what merge and the sweep
// options refuse.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using fg::testing::ReadBytes;
using fg::testing::RunShell;
using fg::testing::TempDir;
using fg::testing::WriteBytes;

// Errors are folded into the output, so one string serves for both results and messages. Paths
// within `args` need their own quotes because a shell splits them.
fg::testing::CommandOutput Fairground(const std::string& args) {
  return RunShell(std::string(FG_APP_PATH) + " " + args + " 2>&1");
}

// These names have to be present in the local report. The comparison of the two folders alone
// would also pass if both lacked the same file.
constexpr const char* kReportFiles[] = {"series.csv", "events.csv", "money.png", "unlock_times.txt",
                                        "tunings.txt", "report.json"};

// The steps build on one another: folders `a` and `b` hold the shards of the first merge, and the
// later cases add, remove and replace files in them. Moving a step changes which shards the next
// one sees.
TEST(SweepReport, ShardsMergedWriteTheSameFilesAsTheSweepPlayedHere) {
  TempDir dir;
  const std::string sweep = dir.File("sweep.json");
  WriteBytes(sweep, R"([{"id": "busy", "park": {"NPCCreateTime": 2}}, {"id": "quiet", "park": {"NPCCreateTime": 9}}])");
  // Two tunings, one level and two seeds make the four runs that the plan lists and the shards
  // divide.
  const std::string common = "report --sweep '" + sweep + "' --levels 1 --seeds 2 --seconds 20 --jobs 2";

  const auto plan = Fairground(common + " --plan");
  ASSERT_EQ(plan.status, 0) << plan.output;
  // Each line is level, seed and tuning id. The tuning changes slowest and the seed fastest.
  EXPECT_EQ(plan.output, "1 1 busy\n1 2 busy\n1 1 quiet\n1 2 quiet\n");

  const auto local = Fairground(common + " --out '" + dir.File("local") + "'");
  ASSERT_EQ(local.status, 0) << local.output;
  // Three shards of four runs: one of them holds two; two folders, as two machines would have.
  for (int i = 1; i <= 3; ++i) {
    // Shards 1 and 2 go to `a` and shard 3 to `b`, so the merge has to gather one plan from two
    // folders.
    const std::string out = dir.File(i == 3 ? "b" : "a");
    const auto shard = Fairground(common + " --shard " + std::to_string(i) + "/3 --out '" + out + "'");
    ASSERT_EQ(shard.status, 0) << shard.output;
    EXPECT_NE(shard.output.find("shard-" + std::to_string(i) + "-of-3.run"), std::string::npos) << shard.output;
  }
  const auto merged = Fairground("report merge '" + dir.File("a") + "' '" + dir.File("b") + "' --out '" +
                                 dir.File("merged") + "'");
  ASSERT_EQ(merged.status, 0) << merged.output;
  // Every file the sweep played here wrote, and nothing else.
  std::set<std::string> written, fromShards;
  for (const auto& e : std::filesystem::directory_iterator(dir.File("local"))) written.insert(e.path().filename());
  for (const auto& e : std::filesystem::directory_iterator(dir.File("merged"))) fromShards.insert(e.path().filename());
  EXPECT_EQ(fromShards, written);
  for (const char* file : kReportFiles) EXPECT_EQ(written.count(file), 1u) << file;
  // report.json: the same record of the sweep, but for the command, the date and where the runs
  // came from (the sweep file here, the shard files there).
  const auto local_record = nlohmann::json::parse(ReadBytes(dir.File("local/report.json")));
  // This copy is not const because the keys that may differ are overwritten further down. Their
  // own values are checked first.
  auto merged_record = nlohmann::json::parse(ReadBytes(dir.File("merged/report.json")));
  EXPECT_EQ(local_record["sweep"], sweep);
  EXPECT_EQ(merged_record["sweep"], nullptr);
  EXPECT_EQ(merged_record["shards"].size(), 3u) << merged_record.dump();
  EXPECT_EQ(merged_record["command"][1], "report");
  EXPECT_EQ(merged_record["command"][2], "merge");
  EXPECT_EQ(local_record["tunings"], nlohmann::json::parse(R"([
      {"name": "busy", "file": null, "values": {"park": {"NPCCreateTime": 2}}},
      {"name": "quiet", "file": null, "values": {"park": {"NPCCreateTime": 9}}}])"));
  EXPECT_EQ(local_record["seeds"], nlohmann::json::parse("[1, 2]"));
  EXPECT_EQ(local_record["levels"], 1);
  EXPECT_EQ(local_record["seconds"], 20);
  EXPECT_EQ(local_record["mode"], "fresh save per level");
  // `contains` is asked before the assignment because operator[] on a mutable json object adds an
  // absent key, which would hide that the merge left it out. After the loop the two records must
  // match in everything else.
  for (const char* key : {"command", "date", "sweep", "shards"}) {
    EXPECT_TRUE(merged_record.contains(key)) << key;
    merged_record[key] = local_record[key];
  }
  EXPECT_EQ(merged_record, local_record);
  for (const std::string& file : written) {
    if (file == "report.json") continue;
    const std::string want = ReadBytes(dir.File("local/") + file);
    // Two empty reads would compare equal, so the local file must have content for the next check
    // to mean anything.
    EXPECT_FALSE(want.empty()) << file;
    // Comparing inside EXPECT_TRUE keeps a failure to the file's name; EXPECT_EQ would print the
    // whole contents, the PNG's bytes included.
    EXPECT_TRUE(want == ReadBytes(dir.File("merged/") + file)) << file << " differs";
  }
  // The row holds seed 2, tuning quiet, level 1 and the time 20.00, so the series reaches the full
  // --seconds 20. The leading newline ties the match to the start of a row.
  EXPECT_NE(ReadBytes(dir.File("local/series.csv")).find("\n2,quiet,1,20.00,"), std::string::npos);
  EXPECT_NE(ReadBytes(dir.File("local/tunings.txt")).find("busy"), std::string::npos);

  // Without shard 2, or with shard 1 twice, the merge names it and writes nothing.
  std::filesystem::copy_file(dir.File("a/shard-1-of-3.run"), dir.File("b/shard-1-of-3.run"));
  // Now `a` holds shards 1 and 2, and `b` holds 3 and the copy of 1, so the set is complete and
  // the duplicate is the sole reason to refuse.
  const auto twice = Fairground("report merge '" + dir.File("a") + "' '" + dir.File("b") + "' --out '" +
                                dir.File("twice") + "'");
  EXPECT_EQ(twice.status, 1) << twice.output;
  EXPECT_NE(twice.output.find("shard 1 of 3 is there twice"), std::string::npos) << twice.output;
  std::filesystem::remove(dir.File("a/shard-1-of-3.run"));
  std::filesystem::remove(dir.File("a/shard-2-of-3.run"));
  // With both files gone from `a`, folder `b` alone still has shards 1 and 3, which leaves 2 as
  // the one missing.
  const auto missing = Fairground("report merge '" + dir.File("b") + "' --out '" + dir.File("missing") + "'");
  EXPECT_EQ(missing.status, 1) << missing.output;
  EXPECT_NE(missing.output.find("shard 2 of 3 is missing"), std::string::npos) << missing.output;
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing/series.csv")));

  // A shard of the same plan played with other values under the same tuning id.
  WriteBytes(sweep, R"([{"id": "busy", "park": {"NPCCreateTime": 3}}, {"id": "quiet", "park": {"NPCCreateTime": 9}}])");
  // `common` names the same sweep path, so this run reads the rewritten values. The new shard 2
  // joins the old 1 and 3: the numbers are complete and the ids agree, and just the value 3
  // instead of 2 for "busy" sets them apart.
  const auto other = Fairground(common + " --shard 2/3 --out '" + dir.File("a") + "'");
  ASSERT_EQ(other.status, 0) << other.output;
  const auto mixed = Fairground("report merge '" + dir.File("a") + "' '" + dir.File("b") + "' --out '" +
                                dir.File("mixed") + "'");
  EXPECT_EQ(mixed.status, 1) << mixed.output;
  EXPECT_NE(mixed.output.find("the shards were played with different sweep files"), std::string::npos) << mixed.output;
  EXPECT_FALSE(std::filesystem::exists(dir.File("mixed/report.json")));
}

TEST(SweepReport, RefusesAWrongCommandLineOrSweepFile) {
  TempDir dir;
  const std::string sweep = dir.File("sweep.json");
  // This form lists the values of one field, and each value makes a tuning. With one level and one
  // seed that gives two runs, too few for the 1/3 shard below.
  WriteBytes(sweep, R"({"park.NPCCreateTime": [3, 5]})");
  const std::string bad = dir.File("bad.json");
  // The bad value is the second in the list, and the message counts from zero, hence [1].
  WriteBytes(bad, R"({"park.NPCCreateTime": [3, -1]})");
  const std::string eleven = dir.File("eleven.json");
  // Eleven values times 1000 seeds times 100 levels make the 1100000 runs of the message. That
  // case passes --plan, so the limit has to hold for planning too, and no run would be played if
  // it did not.
  WriteBytes(eleven, R"({"park.NPCCreateTime": [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]})");
  const std::string out = " --out '" + dir.File("r") + "'";
  // Status 2 stands for options that are wrong or missing, status 1 for a file or folder whose
  // content cannot be used. The merge case points at the test's own folder, which holds sweep
  // files but no shards.
  const struct {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"report --sweep '" + sweep + "' --shard 3/2" + out, 2, "--shard '3/2' is not I/N"},
      {"report --sweep '" + sweep + "' --shard 1" + out, 2, "--shard '1' is not I/N"},
      {"report --sweep '" + sweep + "' --levels 1 --seeds 1 --shard 1/3" + out, 2, "the plan has only 2 runs"},
      {"report --sweep '" + sweep + "'", 2, "--out is required"},
      {"report --plan", 2, "--plan and --shard need --sweep FILE"},
      {"report --sweep '" + sweep + "' --tuning '" + sweep + "'" + out, 2, "not --tuning or --compare"},
      {"report --sweep '" + sweep + "' --rank-by money" + out, 2, "--rank-by 'money' is neither"},
      {"report --sweep '" + sweep + "' --rank-by unlock:unknow" + out, 2, "--rank-by 'unlock:unknow' is neither"},
      {"report --sweep '" + sweep + "' --rank-by unlock:coffee#1" + out, 2, "--rank-by 'unlock:coffee#1' is neither"},
      {"report --sweep '" + bad + "'" + out, 1, "bad.json: park.NPCCreateTime[1]: -1 is out of range"},
      {"report --sweep '" + dir.File("none.json") + "'" + out, 1, dir.File("none.json") + ": cannot be opened"},
      {"report --sweep '" + eleven + "' --seeds 1000 --levels 100 --plan", 1, "make 1100000 runs, more than the limit"},
      {"report merge '" + dir.path().string() + "'" + out, 1, "holds no shard files"},
      {"report merge" + out, 2, "DIR is required"},
  };
  for (const auto& c : cases) {
    const auto run = Fairground(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
  }
}

}  // namespace
