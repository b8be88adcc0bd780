// Every command's --help: plain types (SECONDS, N, PATH, FILE...) and the options several
// commands share described alike, with the same default.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using fg::testing::RunShell;

struct HelpOption {
  std::string names;  // the option's names and type, as the help shows them
  std::string text;
};

// The options and positionals of one --help, by their first name.
std::map<std::string, HelpOption> Options(const std::string& help) {
  std::map<std::string, HelpOption> out;
  std::string last;
  bool inList = false;
  size_t start = 0;
  while (start < help.size()) {
    size_t end = help.find('\n', start);
    if (end == std::string::npos) end = help.size();
    const std::string line = help.substr(start, end - start);
    start = end + 1;
    if (line == "Options:" || line == "Positionals:") inList = true;
    else if (!line.empty() && line[0] != ' ') inList = false;
    if (!inList || line.size() < 3 || line[0] != ' ') continue;
    if (line[2] == ' ') {  // a description that went on to its own line
      if (!last.empty()) out[last].text += line.substr(line.find_first_not_of(' '));
      continue;
    }
    const size_t gap = line.find("  ", 2);
    HelpOption o{line.substr(2, gap == std::string::npos ? std::string::npos : gap - 2), ""};
    if (gap != std::string::npos) o.text = line.substr(line.find_first_not_of(' ', gap));
    std::string name = o.names.substr(0, o.names.find(' '));
    if (name.find(',') != std::string::npos) name = name.substr(name.rfind(',') + 1);
    last = name;
    out[name] = o;
  }
  return out;
}

TEST(Help, EveryCommandShowsPlainTypesAndSharedOptionsAgree) {
  const char* commands[] = {"",        "run",         "runner",     "socket",      "save",
                            "save export", "save import", "save show", "simulate", "replay",
                            "render",  "report",      "report merge", "serve",     "tuning",
                            "tuning show"};
  // What the parser would print for a type of its own, and its check's words.
  const char* machineWords[] = {"FLOAT", "INT", "TEXT", "FINITE", " in [", "UINT"};
  std::map<std::string, std::map<std::string, std::string>> shared;  // option -> command -> text
  for (const std::string command : commands) {
    const auto run = RunShell(std::string(FG_APP_PATH) + " " + command + " --help 2>&1");
    ASSERT_EQ(run.status, 0) << command << ": " << run.output;
    const auto options = Options(run.output);
    EXPECT_FALSE(options.empty()) << command << ": " << run.output;
    for (const auto& [name, o] : options) {
      for (const char* word : machineWords)
        EXPECT_EQ(o.names.find(word), std::string::npos) << command << ": " << o.names;
      for (const char* s : {"--seed", "--save", "--levels", "--level", "--tuning"})
        if (name == s) shared[name][command] = o.text;
    }
  }
  // --seed and --save read the same everywhere; --levels has the same default.
  for (const char* name : {"--seed", "--save"}) {
    std::set<std::string> texts;
    for (const auto& [command, text] : shared[name]) texts.insert(text);
    EXPECT_EQ(texts.size(), 1u) << name << " is described " << texts.size() << " ways";
  }
  const std::pair<const char*, std::set<std::string>> where[] = {
      {"--seed", {"run", "simulate", "render", "runner"}},
      {"--save", {"run", "save", "save export", "save import", "save show", "serve"}},
      {"--levels", {"run", "report"}},
      {"--level", {"run", "simulate", "render", "serve"}},
      {"--tuning", {"run", "simulate", "render", "replay", "report", "tuning show"}},
  };
  for (const auto& [name, expected] : where) {
    std::set<std::string> found;
    for (const auto& [command, text] : shared[name]) found.insert(command);
    EXPECT_EQ(found, expected) << name;
  }
  for (const char* command : {"run", "report"})
    EXPECT_NE(shared["--levels"][command].find(" (default 3)"), std::string::npos)
        << command << ": " << shared["--levels"][command];
  for (const char* command : {"run", "simulate", "render", "serve"})
    EXPECT_NE(shared["--level"][command].find("Level to build, 1 to 1000000 (default: "),
              std::string::npos)
        << command;
  for (const char* command : {"simulate", "render", "replay", "report"})
    EXPECT_NE(shared["--tuning"][command].find("\"default\" is the scene's own"), std::string::npos)
        << command << ": " << shared["--tuning"][command];
}

}  // namespace
