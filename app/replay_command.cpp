// `fairground replay FILE`: plays a recording back and checks each hash it holds; with
// `--dump-at` it writes the park's state at a frame, and with `--compare` names the first
// object where that state differs from another run's dump.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/command.h"
#include "app/common_options.h"
#include "app/simulation.h"
#include "runtime/resources/bounded_file.h"
#include "tooling/state_dump.h"
#include "tooling/state_hash.h"

namespace fg::app {
namespace {

// Feeds a recording back through a Simulation and turns the outcome into an exit code. Replay
// reads the recording and the optional dump, settles which frame to dump and refuses clashing
// options before it plays. Two callbacks then share Replay's locals: onHash sets each replayed
// hash against the recorded one, and onFrame uses what onHash noted to name a differing object,
// take or compare the dump, and end play. That needs a frame's onHash to run before its onFrame.
// AddReplayCommand only stores the action, so nothing plays while the command line is parsed.
struct ReplayOptions {
  std::string file;
  std::string tuning;
  // 0 means not given; the option itself admits 1 and up.
  int64_t dumpAt = 0;
  std::string dump;
  std::string compare;
};

// Works for a type T with a static Parse(bytes, name) whose result holds either a T or an error. A
// failed read or parse is printed here, so callers only have to return on an empty optional.
template <typename T>
std::optional<T> ReadParsed(const std::string& file, size_t limit) {
  const auto bytes = ReadBoundedFile(file, limit);
  if (!bytes) {
    std::fprintf(stderr, "fairground: %s\n", bytes.error().ToString().c_str());
    return std::nullopt;
  }
  auto parsed = T::Parse(*bytes, file);
  if (!parsed) {
    std::fprintf(stderr, "fairground: %s\n", parsed.error().ToString().c_str());
    return std::nullopt;
  }
  return std::move(parsed.value());
}

// The string test settles equal spellings without touching the disk; equivalent() also catches
// links and other spellings of one file. When a file does not exist yet it reports through ec and
// yields false, which is right for a dump still to be written.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return a == b || std::filesystem::equivalent(a, b, ec);
}

// The tuning the replay plays with: `--tuning` when given, else the recording's own.
bool ChooseTuning(Simulation& sim, const InputRecording& rec, const ReplayOptions& o) {
  // An explicit tuning wins even over a recorded one. The two are compared by text, not by file
  // name, so the notice appears only when the contents differ.
  if (!o.tuning.empty()) {
    if (!UseTuning(sim, o.tuning)) return false;
    // "default" leaves sim.tuning empty: the scene's own.
    if (!rec.tuning.empty() && (!sim.tuning || rec.tuning != sim.tuning->text))
      std::fprintf(stderr,
                   "fairground: %s was recorded with the tuning '%s'; replaying with '%s' "
                   "instead\n",
                   o.file.c_str(), rec.tuningFile.c_str(), o.tuning.c_str());
    return true;
  }
  if (rec.tuning.empty()) return true;
  // This name labels parse errors and becomes sim.tuningFile, so messages point at the recording,
  // not at a tuning file that may no longer be there.
  const std::string name = o.file + " (its tuning " + rec.tuningFile + ")";
  auto parsed = TuningFile::Parse(rec.tuning, name);
  if (!parsed) {  // checked when the recording was read
    std::fprintf(stderr, "fairground: %s\n", parsed.error().ToString().c_str());
    return false;
  }
  sim.tuning = std::make_shared<const TuningFile>(std::move(parsed.value()));
  sim.tuningFile = name;
  std::printf("tuning: %s, as recorded\n", rec.tuningFile.c_str());
  return true;
}

// Returns 0 only when no compared hash differs and the dump, if one is compared, shows no
// difference; a failure to read, play or write gives 1 as well.
int Replay(const ReplayOptions& o) {
  auto recording = ReadParsed<InputRecording>(o.file, InputRecording::kMaxBytes);
  if (!recording) return 1;
  const InputRecording& rec = *recording;
  std::optional<StateDump> against;
  if (!o.compare.empty()) {
    against = ReadParsed<StateDump>(o.compare, StateDump::kMaxBytes);
    if (!against) return 1;
  }
  // The frame to dump, with 0 for none. Without --dump-at it comes from the compared dump: one of
  // frame 1200 sets 1200 here, while --dump-at 600 beside it is refused.
  int64_t dump_at = o.dumpAt;
  if (against) {
    if (dump_at == 0) dump_at = against->frame;
    if (against->frame != dump_at) {
      std::fprintf(stderr, "fairground: %s is of frame %lld, not of --dump-at %lld\n",
                   o.compare.c_str(), static_cast<long long>(against->frame),
                   static_cast<long long>(dump_at));
      return 1;
    }
  }
  if (dump_at > rec.frames || (against && dump_at == 0)) {
    std::fprintf(stderr, "fairground: %s has frames 1 to %lld; no frame %lld to dump\n",
                 o.file.c_str(), static_cast<long long>(rec.frames),
                 static_cast<long long>(dump_at));
    return 1;
  }
  if (!o.dump.empty() && dump_at == 0) {
    std::fprintf(stderr, "fairground: --dump needs --dump-at FRAME or --compare DUMP\n");
    return 1;
  }
  // A dump is written when one is asked for; never over the dump compared with.
  std::string dump_file = o.dump;
  // Tests the option, not dump_at: with --compare alone the state is compared in memory and no
  // file is written. For park.rec and frame 600 the default name is park.rec.frame-600.dump.
  if (dump_file.empty() && o.dumpAt > 0)
    dump_file = o.file + ".frame-" + std::to_string(dump_at) + ".dump";
  if (!dump_file.empty() && against && SameFile(dump_file, o.compare)) {
    std::fprintf(stderr, "fairground: the dump '%s' would overwrite the one it is compared with\n",
                 dump_file.c_str());
    return 1;
  }

  Simulation sim;
  sim.seed = rec.seed;
  sim.level = rec.level;
  sim.frames = rec.frames;
  sim.every = rec.every;
  sim.startSave = rec.save;
  // Points into this function's recording, which has to outlive RunSimulation.
  sim.replay = &rec;
  // Index of the next recorded hash to check. It only moves forward, so the recorded hashes and
  // the frames passed to onHash must both ascend.
  size_t next = 0;
  bool diverged = false, differs = false, failed = false;
  // Points into rec.hashes, which is const here, so the pointer stays good for the whole run.
  const InputRecording::Hash* parted = nullptr;  // the recorded hash the replay missed first
  sim.onHash = [&](int64_t frame, uint64_t hash) {
    PrintHash(frame, hash);
    while (next < rec.hashes.size() && rec.hashes[next].frame < frame) ++next;
    if (next < rec.hashes.size() && rec.hashes[next].frame == frame) {
      if (rec.hashes[next].value != hash && !diverged) {
        // Seconds count 60 frames each, so frame 90 prints as t=1.50 s. Later mismatches are not
        // printed, since diverged is already set.
        std::printf("diverges at frame %lld (t=%.2f s): recorded %s, replayed %s\n",
                    static_cast<long long>(frame), static_cast<double>(frame) / 60.0,
                    HashText(rec.hashes[next].value).c_str(), HashText(hash).c_str());
        diverged = true;
        parted = &rec.hashes[next];
      }
      ++next;
    }
    return true;
  };
  sim.onFrame = [&](int64_t frame, Runtime& runtime) {
    // True at most for the one frame where the replay first parted, even when play goes on to a
    // later dump frame.
    if (parted && parted->frame == frame) {
      // A recorded hash may carry digests of the objects; with them the object can be named at
      // once, without them it takes a dump from the other run.
      if (!parted->objects.empty()) {
        const auto difference = StateDump::FirstDifference(parted->objects, ObjectDigests(runtime));
        std::printf("first difference at frame %lld: %s\n", static_cast<long long>(frame),
                    difference ? difference->c_str() : "none among the objects: the save differs");
      } else if (!against) {
        std::printf("to name the first differing object: replay it with --dump-at %lld where "
                    "it was recorded, then here with --compare THAT_DUMP\n",
                    static_cast<long long>(frame));
      }
    }
    if (frame == dump_at) {
      StateDump dump;
      if (!dump_file.empty()) {
        // Writing also fills dump, so the comparison below works the same with or without a file.
        if (!WriteStateDump(runtime, frame, dump_file, &dump)) {
          failed = true;
          return false;
        }
      } else {
        dump = StateDump::Take(runtime, frame);
      }
      if (against) {
        if (auto difference = StateDump::FirstDifference(*against, dump)) {
          std::printf("first difference at frame %lld from %s: %s\n", static_cast<long long>(frame),
                      o.compare.c_str(), difference->c_str());
          // Play is not stopped here; the difference only turns the exit code into 1 at the end.
          differs = true;
        } else {
          std::printf("no difference at frame %lld from %s (%zu objects, %zu saved values)\n",
                      static_cast<long long>(frame), o.compare.c_str(), dump.objects.size(),
                      dump.saved.size());
        }
      }
    }
    // Played on past a divergence only to the frame to dump.
    return !diverged || frame < dump_at;
  };
  // Comes after the seed, level and callbacks are set but before play, so a tuning that cannot be
  // used ends the command with nothing simulated.
  if (!ChooseTuning(sim, rec, o)) return 1;
  InputRecording again;
  // The failed flag is tested separately because ending play from onFrame is also the normal way
  // out after a divergence.
  if (!RunSimulation(sim, &again) || failed) return 1;
  if (diverged || differs) return 1;
  if (!again.hashes.empty())
    std::printf("final hash: %s\n", HashText(again.hashes.back().value).c_str());
  std::printf("replay matches the recording (%zu hashes checked)\n", rec.hashes.size());
  return 0;
}

}  // namespace

// The options live in a shared_ptr because CLI11 writes into them during the parse and the stored
// action reads them afterwards. The callback holds chosen by reference, so it must outlive the
// parse.
void AddReplayCommand(CLI::App& app, CommandAction& chosen) {
  auto o = std::make_shared<ReplayOptions>();
  CLI::App* cmd = app.add_subcommand(
      "replay", "Play a recording back, print its hashes and name the frame where one diverges");
  cmd->add_option("FILE", o->file, "Recording written by simulate --record or run --record")
      ->type_name("")
      ->required();
  AddTuningOption(*cmd, o->tuning, "Replay with this tuning file instead of the one the recording keeps");
  cmd->add_option("--dump-at", o->dumpAt,
                  "Write the park's state after this FRAME, 1 to " +
                      std::to_string(InputRecording::kMaxFrames) +
                      " (object by object, then readable)")
      ->type_name("FRAME")
      ->check(WholeNumber())
      ->check(Within(int64_t{1}, InputRecording::kMaxFrames));
  cmd->add_option("--dump", o->dump,
                  "The FILE --dump-at writes (default: the recording's name + .frame-N.dump)")
      ->type_name("FILE");
  cmd->add_option("--compare", o->compare,
                  "A dump of another run (--dump-at where it was recorded): name the first "
                  "object that differs at its frame")
      ->type_name("DUMP");
  cmd->callback([&chosen, o] { chosen = [o] { return Replay(*o); }; });
}

}  // namespace fg::app
