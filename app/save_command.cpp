// `fairground save export FILE` / `import FILE` / `show`: the save as readable JSON and back.
// Each opens the save like the game does, so a save in use by a running game is refused.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/command.h"
#include "persistence/save_json.h"
#include "runtime/prefs/preference_store.h"
#include "runtime/resources/bounded_file.h"

namespace fg::app {
namespace {

struct SaveOptions {
  std::string save;
  std::string file;
};

std::unique_ptr<PreferenceStore> OpenSaveFile(const std::string& option) {
  std::string error;
  const std::string path = PreferenceStore::ResolvePath(option, &error);
  auto store = path.empty() ? nullptr : PreferenceStore::Open(path, &error);
  if (!store) std::fprintf(stderr, "fairground: %s\n", error.c_str());
  return store;
}

std::string Describe(const PreferenceStore::Entry& e, std::string* type) {
  if (const auto* i = std::get_if<int32_t>(&e.value)) {
    *type = "int";
    return std::to_string(*i);
  }
  if (const auto* f = std::get_if<float>(&e.value)) {
    *type = "float";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
    return buf;
  }
  *type = "string";
  return "\"" + std::get<std::string>(e.value) + "\"";
}

void WarnSkipped(const std::vector<std::string>& skipped) {
  for (const std::string& key : skipped)
    std::fprintf(stderr, "fairground: key '%s' holds a value the game never writes; left out\n",
                 key.c_str());
}

int Export(const SaveOptions& o) {
  const auto store = OpenSaveFile(o.save);
  if (!store) return 1;
  std::vector<std::string> skipped;
  const std::string text = SaveJson::Write(store->Entries(&skipped));
  WarnSkipped(skipped);
  // Written beside the target and renamed over it, so a failed export leaves no half file.
  const std::string temp = o.file + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::fprintf(stderr, "fairground: cannot write '%s'\n", temp.c_str());
      std::filesystem::remove(temp);
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, o.file, ec);
  if (ec) {
    std::fprintf(stderr, "fairground: cannot write '%s': %s\n", o.file.c_str(),
                 ec.message().c_str());
    std::filesystem::remove(temp, ec);
    return 1;
  }
  std::printf("exported %zu keys from %s to %s\n", store->KeyCount() - skipped.size(),
              store->path().c_str(), o.file.c_str());
  return 0;
}

// "<save>.backup-20261224T215300Z", with a counter when that name is taken.
std::string BackupName(const std::string& save) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::string name = save + ".backup-" + stamp;
  for (int n = 2; std::filesystem::exists(name); ++n)
    name = save + ".backup-" + stamp + "-" + std::to_string(n);
  return name;
}

int Import(const SaveOptions& o) {
  std::string bytes, error;
  if (!ReadBoundedFile(o.file, SaveJson::kMaxBytes, &bytes, &error)) {
    std::fprintf(stderr, "fairground: %s: %s; the save is unchanged\n", o.file.c_str(),
                 error.c_str());
    return 1;
  }
  // Checked whole before the save is touched.
  auto entries = SaveJson::Parse(bytes, o.file);
  if (!entries) {
    std::fprintf(stderr, "fairground: %s; the save is unchanged\n",
                 entries.error().ToString().c_str());
    return 1;
  }
  const auto store = OpenSaveFile(o.save);
  if (!store) return 1;
  const std::string backup = BackupName(store->path());
  if (!store->CopyTo(backup, &error) || !store->ReplaceAll(entries.value(), &error)) {
    std::fprintf(stderr, "fairground: %s; the save is unchanged\n", error.c_str());
    return 1;
  }
  std::printf("imported %zu keys from %s into %s\nbackup of the replaced save: %s\n",
              entries->size(), o.file.c_str(), store->path().c_str(), backup.c_str());
  return 0;
}

int Show(const SaveOptions& o) {
  const auto store = OpenSaveFile(o.save);
  if (!store) return 1;
  std::vector<std::string> skipped;
  const auto entries = store->Entries(&skipped);
  WarnSkipped(skipped);
  std::printf("save: %s (%zu keys)\n", store->path().c_str(), entries.size());
  for (const auto& e : entries) {
    std::string type;
    const std::string value = Describe(e, &type);
    std::printf("%-40s %-6s %s\n", e.key.c_str(), type.c_str(), value.c_str());
  }
  return 0;
}

}  // namespace

void AddSaveCommand(CLI::App& app, CommandAction& chosen) {
  auto o = std::make_shared<SaveOptions>();
  CLI::App* cmd = app.add_subcommand("save", "Export, import or show the save as readable JSON");
  cmd->require_subcommand(1);
  cmd->add_option("--save", o->save,
                  "Save file (default: $FAIRGROUND_SAVE, else the user's data directory)");
  CLI::App* ex = cmd->add_subcommand("export", "Write the save to FILE as JSON");
  ex->add_option("FILE", o->file, "JSON file to write")->required();
  ex->callback([&chosen, o] { chosen = [o] { return Export(*o); }; });
  CLI::App* im = cmd->add_subcommand(
      "import", "Replace the save by a JSON FILE (all or nothing; the old save is kept as "
                "<save>.backup-<UTC time>)");
  im->add_option("FILE", o->file, "JSON file to read")->required()->check(CLI::ExistingFile);
  im->callback([&chosen, o] { chosen = [o] { return Import(*o); }; });
  CLI::App* show = cmd->add_subcommand("show", "Print every key of the save with its type and value");
  show->callback([&chosen, o] { chosen = [o] { return Show(*o); }; });
}

}  // namespace fg::app
