// The fairground command as a user runs it.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <utility>

namespace {

struct Outcome {
  int status;
  std::string output;
};

// Runs the program through the shell, so quotes inside `args` group words and are removed before
// the program sees them. Stderr is merged into the output. The status is -1 when the pipe cannot
// be opened or the shell does not exit normally.
Outcome RunCommand(const std::string& args) {
  std::string cmd = std::string(FG_APP_PATH) + " " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  Outcome out{-1, {}};
  if (!pipe) return out;
  // A line longer than 511 characters arrives in several pieces, which the appending joins again.
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), pipe)) out.output += buf.data();
  int raw = pclose(pipe);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// One second of game time is 60 frames but 50 fixed steps, so the two counts show that the fixed
// step runs at its own rate of 0.02 s.
TEST(Command, RunStepsAtSixtyFramesPerSecondAndSummarises) {
  Outcome run = RunCommand("run --seconds 1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("frames: 60"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("fixed steps: 50"), std::string::npos) << run.output;
}

TEST(Command, RunLoadsASceneFileByName) {
  Outcome run = RunCommand("run --seconds 0.1 --scene Sample");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("objects alive: 2"), std::string::npos) << run.output;
  // The message must name the file that was looked for, not just the scene.
  Outcome missing = RunCommand("run --seconds 0.1 --scene NoSuchScene");
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.output.find("Scenes/NoSuchScene.json"), std::string::npos) << missing.output;
}

TEST(Command, RunFromTheSplashPassesTheLoginScreenOnTheWayToThePark) {
  // The process id keeps test processes running at the same time off each other's save.
  const std::string save = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/fairground-splash-" + std::to_string(getpid()) + ".db";
  Outcome run = RunCommand("run --scene Splash --seconds 7 --save " + save);
  // Removed before the checks, so a failed one leaves no file behind.
  std::remove(save.c_str());
  EXPECT_EQ(run.status, 0) << run.output;
  const size_t splash = run.output.find("scene: Splash (from 0.00 s)");
  // The time is cut after one decimal, so anything from 2.50 to 2.59 s matches.
  const size_t login = run.output.find("scene: LoginUI (from 2.5");
  const size_t park = run.output.find("scene: SLGLoad (from ");
  EXPECT_NE(splash, std::string::npos) << run.output;
  EXPECT_NE(login, std::string::npos) << run.output;
  EXPECT_NE(park, std::string::npos) << run.output;
  // npos is the largest size_t, so without a park scene the order would still hold; the three
  // checks above rule that out.
  EXPECT_TRUE(splash < login && login < park) << run.output;
  EXPECT_NE(run.output.find("park: level 1"), std::string::npos) << run.output;
}

// The two equal runs are separate processes, so the level cannot lean on state left in memory.
// Seed 43 must then print something else, which shows that the seed is really used.
TEST(Command, RunnerPrintsTheSameLevelForTheSameSeed) {
  Outcome first = RunCommand("runner --seed 42");
  Outcome again = RunCommand("runner --seed 42");
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(first.output, again.output);
  EXPECT_NE(first.output.find("runner level: scene Runner, seed 42"), std::string::npos);
  EXPECT_NE(first.output.find("  Level/LevelGroup/start/Group"), std::string::npos);
  EXPECT_NE(first.output.find("path: "), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("  (0.00, 0.00, 1.00)\n"), std::string::npos) << first.output;
  EXPECT_NE(RunCommand("runner --seed 43").output, first.output);
  // Sample is a scene that loads, as the test above shows, so the failure here comes from its
  // having no runner level.
  Outcome park = RunCommand("runner --scene Sample");
  EXPECT_NE(park.status, 0);
  EXPECT_NE(park.output.find("scene 'Sample' holds no runner level"), std::string::npos);
}

TEST(Command, WrongArgumentsAreAUsageErrorWithAMessage) {
  // Not-a-number passes any range check, so it is refused on its own; the others by the range.
  const char* bad[] = {"",
                       "fly",
                       "run --seconds soon",
                       "run --seconds -3",
                       "run --seconds nan",
                       "run --seconds -nan",
                       "run --seconds inf",
                       "run --seconds -inf",
                       "run --seconds 1e400",
                       "run --seconds 86401",
                       "run --seconds 0.1 --level 0",
                       "runner --seed x"};
  for (const char* args : bad) {
    Outcome o = RunCommand(args);
    EXPECT_EQ(o.status, 2) << args << ": " << o.output;
    EXPECT_FALSE(o.output.empty()) << args;
    // The run summary holds "frames:", so its absence shows that the arguments were refused before
    // a game was played.
    EXPECT_EQ(o.output.find("frames:"), std::string::npos) << args << ": the game ran";
  }
  EXPECT_NE(RunCommand("run --seconds nan").output.find("not a finite number"), std::string::npos);
  // Values a lax reading would take (trimmed, hex, rounded to 0, wrapped, saturated, empty):
  // each refused naming what is wrong.
  const std::string long_message(32768, 'a');
  // 18446744073709551616 is 2^64, one more than 64 bits hold: it would wrap to 0 or saturate at
  // the largest value. 1e-400 is too small for a double and would round to 0. The shell strips the
  // single quotes, so ' 5' arrives with its leading space and '' as an empty argument.
  const std::pair<std::string, const char*> named[] = {
      {"bogus", "unknown command 'bogus'"},
      {"run --seconds ' 5'", "--seconds: Value ' 5'"},
      {"run --seconds 0x10", "--seconds: Value '0x10'"},
      {"simulate --seconds 1e-400", "--seconds: Value '1e-400'"},
      {"simulate --seed -1", "--seed: Value '-1'"},
      {"simulate --seed 18446744073709551616", "--seed: Value '18446744073709551616'"},
      {"run --seed ''", "--seed: Value ''"},
      {"runner --seed -1", "--seed: Value '-1'"},
      {"run --level 0x2", "--level: Value '0x2'"},
      {"simulate --level ' 2'", "--level: Value ' 2'"},
      {"report --seeds 1e1 --out x", "--seeds: Value '1e1'"},
      {"socket --hex --send GaveUp --port '80 '", "--port: Value '80 '"},
      {"socket --hex --send GaveUp --listen nan", "--listen: Value 'nan'"},
      {"socket --hex --send GaveUp --listen 1e9", "--listen: Value 1e9 not in range"},
      {"socket --hex --send GaveUp --timeout -nan", "--timeout: Value '-nan'"},
      {"socket --hex --send GaveUp --timeout 1e9", "--timeout: Value 1e9 not in range"},
      {"socket --hex --send JoinRoom:" + long_message,
       "--send JoinRoom: request content of 32768 bytes is beyond the limit of 32767"},
  };
  for (const auto& [args, message] : named) {
    Outcome o = RunCommand(args);
    // Arguments are cut to 80 characters in the failure text because one case is over 32768 long.
    EXPECT_EQ(o.status, 2) << args.substr(0, 80) << ": " << o.output;
    EXPECT_NE(o.output.find(message), std::string::npos) << args.substr(0, 80) << ": " << o.output;
  }
  // Dropping one letter leaves 32767, exactly the limit, which must be accepted.
  EXPECT_EQ(RunCommand("socket --hex --send JoinRoom:" + long_message.substr(1)).status, 0);
  EXPECT_EQ(RunCommand("--help").status, 0);
  EXPECT_NE(RunCommand("--version").output.find("fairground"), std::string::npos);
}

}  // namespace
