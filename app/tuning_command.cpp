// `fairground tuning show [--tuning FILE]`: every field a tuning file may set, with what it
// means, its unit, the values it takes and its value: the park's own, or the file's over it.
#include <cstdio>
#include <memory>
#include <string>

#include "app/command.h"
#include "app/simulation.h"
#include "persistence/game_data_config.h"
#include "persistence/shop_game_data.h"
#include "tooling/scene_tuning.h"
#include "tooling/tuning_file.h"

namespace fg::app {
namespace {

struct TuningOptions {
  std::string tuning;
};

// Whole-number fields print in full, others with %g's six significant digits: 2.5 stays "2.5",
// while 1234567 becomes "1.23457e+06".
std::string Number(double value, bool integer) {
  char buf[64];
  if (integer) std::snprintf(buf, sizeof buf, "%.0f", value);
  else std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

// "  buyTime   time to serve one visitor   s   0.01 to 3600   2.5 *"
void PrintField(const TuningField& f, double value, bool fromFile) {
  const std::string range = Number(f.lo, f.integer) + " to " + Number(f.hi, f.integer);
  std::printf("  %-22s %-44s %-11s %-20s %s%s\n", f.name, f.display, f.unit, range.c_str(),
              Number(value, f.integer).c_str(), fromFile ? " *" : "");
}

// The file's value of a field, when it sets one.
const TuningFile::Value* FileValue(const TuningFile* file, const TuningField& f, bool shop,
                                   buildingType kind) {
  // Without a file each field falls back to the park's own value.
  if (!file) return nullptr;
  // Points into `file->values`, so the result is valid only as long as the file is.
  const TuningFile::Value* found = nullptr;
  for (const TuningFile::Value& v : file->values)
    if (v.field == f.name && v.shop == shop && (!shop || v.kind == kind)) found = &v;
  return found;  // the last one, as Apply leaves it
}

int ShowTuning(const TuningOptions& o) {
  auto config = ReadSceneTuning();
  if (!config) {
    std::fprintf(stderr, "fairground: cannot read the park's tuning: %s\n",
                 config.error().ToString().c_str());
    return 1;
  }
  std::unique_ptr<TuningFile> file;
  // No message here, as ReadTuning has already printed why it refused the file.
  if (!o.tuning.empty() && !(file = ReadTuning(o.tuning))) return 1;
  if (file) std::printf("tuning: %s over the park's own (* marks its values)\n", o.tuning.c_str());
  else std::printf("tuning: the park's own\n");
  std::printf("\n  %-22s %-44s %-11s %-20s %s\n", "field", "name", "unit", "range", "value");
  std::printf("park\n");
  for (const TuningField& f : TuningFile::ParkFields()) {
    // The kind is only a filler: with `shop` false FileValue matches by field name alone.
    const TuningFile::Value* v = FileValue(file.get(), f, false, buildingType::ticket);
    // The star marks where the value comes from, not a difference: it is printed even when the
    // file repeats the park's own number.
    PrintField(f, v ? v->number : f.Read(*config.value()), v != nullptr);
  }
  for (buildingType kind : TuningFile::Kinds()) {
    std::printf("shops.%s: %s\n", ToString(kind).c_str(), DisplayName(kind).c_str());
    // A kind without a row gets a note instead of its fields, since Read needs a row to read from.
    // Values the file sets for that kind are then not listed either.
    const auto row = config.value()->shopDataDic.find(kind);
    if (row == config.value()->shopDataDic.end()) {
      std::printf("  the park has no tuning row for this kind\n");
      continue;
    }
    for (const TuningField& f : TuningFile::ShopFields()) {
      const TuningFile::Value* v = FileValue(file.get(), f, true, kind);
      PrintField(f, v ? v->number : f.Read(*row->second), v != nullptr);
    }
  }
  return 0;
}

}  // namespace

void AddTuningCommand(CLI::App& app, CommandAction& chosen) {
  // Held by a shared pointer, because the chosen action reads the options after this function has
  // returned.
  auto o = std::make_shared<TuningOptions>();
  CLI::App* cmd = app.add_subcommand("tuning", "Show the tuning a tuning file may change");
  // Plain `tuning` without `show` is refused by the parser, so no action for it is needed.
  cmd->require_subcommand(1);
  CLI::App* show = cmd->add_subcommand(
      "show", "Print every tuning field: its name, unit, range and value (the park's own, or "
              "the file's)");
  show->add_option("--tuning", o->tuning, "Tuning file whose values to show over the park's own")
      ->type_name("FILE");
  show->callback([&chosen, o] { chosen = [o] { return ShowTuning(*o); }; });
}

}  // namespace fg::app
