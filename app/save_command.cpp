// `fairground save export FILE` / `import FILE` / `show`: the save as readable JSON and back.
// Each opens the save like the game does, so a save in use by a running game is refused.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/command.h"
#include "app/common_options.h"
#include "persistence/save_json.h"
#include "runtime/prefs/preference_store.h"
#include "runtime/resources/bounded_file.h"
#include "tooling/save_check.h"
#include "tooling/scene_tuning.h"

namespace fg::app {
namespace {

struct SaveOptions {
  std::string save;
  std::string file;
};

std::unique_ptr<PreferenceStore> OpenSaveFile(const std::string& option) {
  const auto path = PreferenceStore::ResolvePath(option);
  auto store = path ? PreferenceStore::Open(*path) : path.error();
  if (!store) {
    std::fprintf(stderr, "fairground: %s\n", store.error().message.c_str());
    return nullptr;
  }
  return std::move(*store);
}

// Returns the value as text and puts its type's name in `type`. Whatever is neither int nor float
// is read as a string.
std::string Describe(const PreferenceStore::Entry& e, std::string* type) {
  if (const auto* i = std::get_if<int32_t>(&e.value)) {
    *type = "int";
    return std::to_string(*i);
  }
  if (const auto* f = std::get_if<float>(&e.value)) {
    *type = "float";
    char buf[64];
    // Nine significant digits are enough to tell any two floats apart: 0.1f shows as 0.100000001.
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

// Empty when `path` is missing or a regular file, else what it is: export never replaces
// anything else (a symbolic link, a device) with its file.
std::string NotARegularFile(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  return "not a regular file";
}

// Writes `text` to a new file beside `target` and renames it over the target, so that a failed
// export leaves neither a half file nor a changed target. False, and a message, on failure.
bool WriteReplacing(const std::string& target, const std::string& text) {
  std::string temp = target + ".XXXXXX.part";
  const int fd = mkstemps(temp.data(), 5);  // a name of its own: nothing there is written through
  if (fd < 0) {
    std::fprintf(stderr, "fairground: cannot write beside '%s': %s\n", target.c_str(),
                 std::strerror(errno));
    return false;
  }
  const mode_t mask = umask(0);
  umask(mask);
  int err = fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
  for (size_t done = 0; !err && done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n == 0 || errno != EINTR) err = n == 0 ? EIO : errno;
  }
  if (!err && fsync(fd) != 0) err = errno;
  if (close(fd) != 0 && !err) err = errno;
  if (!err && rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (!err) return true;
  std::fprintf(stderr, "fairground: cannot write '%s': %s\n", target.c_str(), std::strerror(err));
  unlink(temp.c_str());
  return false;
}

int Export(const SaveOptions& o) {
  // "-": the JSON on standard output, the note on standard error.
  if (o.file == "-") {
    const auto store = OpenSaveFile(o.save);
    if (!store) return 1;
    std::vector<std::string> skipped;
    const std::string text = SaveJson::Write(store->Entries(&skipped));
    WarnSkipped(skipped);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "fairground: cannot write the save to standard output\n");
      return 1;
    }
    Progress("exported %zu keys from %s\n", static_cast<size_t>(store->KeyCount()) - skipped.size(),
             store->path().c_str());
    return 0;
  }
  if (const std::string what = NotARegularFile(o.file); !what.empty()) {
    std::fprintf(stderr, "fairground: '%s' exists and is %s, not a file to replace; nothing "
                 "written\n", o.file.c_str(), what.c_str());
    return 1;
  }
  const auto store = OpenSaveFile(o.save);
  if (!store) return 1;
  std::vector<std::string> skipped;
  const std::string text = SaveJson::Write(store->Entries(&skipped));
  WarnSkipped(skipped);
  if (!WriteReplacing(o.file, text)) return 1;
  std::printf("exported %zu keys from %s to %s\n", store->KeyCount() - skipped.size(),
              store->path().c_str(), o.file.c_str());
  return 0;
}

// The one backup of a save: each import replaces the one before.
std::string BackupName(const std::string& save) { return save + ".backup"; }

int Import(const SaveOptions& o) {
  const auto read = ReadBoundedFile(o.file, SaveJson::kMaxBytes);
  if (!read) {
    std::fprintf(stderr, "fairground: %s; the save is unchanged\n",
                 read.error().ToString().c_str());
    return 1;
  }
  const std::string& bytes = *read;
  // Checked whole, form and meaning, before the save is touched: only what the game itself
  // would have written, against the park's own tuning.
  auto entries = SaveJson::Parse(bytes, o.file);
  if (!entries) {
    std::fprintf(stderr, "fairground: %s; the save is unchanged\n",
                 entries.error().ToString().c_str());
    return 1;
  }
  const auto tuning = ReadSceneTuning();
  if (!tuning) {
    std::fprintf(stderr, "fairground: cannot read the park's tuning: %s; the save is unchanged\n",
                 tuning.error().ToString().c_str());
    return 1;
  }
  if (const auto wrong = CheckSaveValues(entries.value(), *tuning.value(), o.file)) {
    std::fprintf(stderr, "fairground: %s; the save is unchanged\n", wrong->ToString().c_str());
    return 1;
  }
  const auto store = OpenSaveFile(o.save);
  if (!store) return 1;
  const std::string backup = BackupName(store->path()), part = backup + ".part";
  // Copied beside the backup and renamed over it once whole, so a failed copy keeps the backup
  // there was; a failed import keeps it too, since the save did not change.
  std::remove(part.c_str());
  Result<void> done = store->CopyTo(part);
  if (done && std::rename(part.c_str(), backup.c_str()) != 0)
    done = LoadError{"", "", "cannot keep the backup '" + backup + "': " + std::strerror(errno)};
  if (!done) std::remove(part.c_str());
  if (done) done = store->ReplaceAll(entries.value());
  if (!done) {
    std::fprintf(stderr, "fairground: %s; the save is unchanged\n", done.error().message.c_str());
    return 1;
  }
  std::printf("imported %zu keys from %s into %s\nbackup of the replaced save: %s\n",
              entries->size(), o.file.c_str(), store->path().c_str(), backup.c_str());
  return 0;
}

int ShowSave(const SaveOptions& o) {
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
  AddSaveOption(*cmd, o->save);
  CLI::App* ex = cmd->add_subcommand("export", "Write the save to FILE as JSON");
  ex->add_option("FILE", o->file, "JSON file to write; - for standard output")
      ->type_name("")
      ->required();
  ex->callback([&chosen, o] { chosen = [o] { return Export(*o); }; });
  CLI::App* im = cmd->add_subcommand(
      "import", "Replace the save by a JSON FILE (all or nothing; only the keys the game writes, "
                "each of its type and range; the old save is kept as <save>.backup, replacing "
                "the backup before)");
  im->add_option("FILE", o->file, "JSON file to read")
      ->type_name("")
      ->required()
      ->check(CLI::ExistingFile.description(""));
  im->callback([&chosen, o] { chosen = [o] { return Import(*o); }; });
  CLI::App* show = cmd->add_subcommand("show", "Print every key of the save with its type and value");
  show->callback([&chosen, o] { chosen = [o] { return ShowSave(*o); }; });
  // --save also after the subcommand: `save show --save PATH` as `save --save PATH show`.
  for (CLI::App* sub : {ex, im, show})
    AddSaveOption(*sub, o->save);
}

}  // namespace fg::app
