// The fairground command.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <string>

#include "app/command.h"
#include "game/components.h"
#include "runtime/core/log.h"

int main(int argc, char** argv) {
  // A file-size limit reached makes the write fail (the save reports it and the run stops, as
  // on a full disk) instead of killing the process mid-write.
  std::signal(SIGXFSZ, SIG_IGN);
  fg::RegisterComponents();
  CLI::App app{"Fairground: an idle amusement-park game, played headless."};
  app.set_version_flag("--version", std::string("fairground ") + FG_VERSION);
  app.require_subcommand(1);
  // --quiet and --verbose go anywhere on the line, also after the command's name.
  app.fallthrough();
  bool quiet = false, verbose = false;
  CLI::Option* quietFlag =
      app.add_flag("--quiet,-q", quiet, "Print only the result, warnings and errors (no progress lines)");
  app.add_flag("--verbose,-v", verbose,
               "Print also the start-up lines of the local clients and the sound pool")
      ->excludes(quietFlag);
  app.footer("Exit status: 0 done, 1 the game could not run or keep its save, 2 a wrong command line.");

  fg::app::CommandLine().assign(argv, argv + argc);
  fg::app::CommandAction chosen;
  fg::app::AddRunCommand(app, chosen);
  fg::app::AddRunnerCommand(app, chosen);
  fg::app::AddSocketCommand(app, chosen);
  fg::app::AddSaveCommand(app, chosen);
  fg::app::AddSimulateCommand(app, chosen);
  fg::app::AddReplayCommand(app, chosen);
  fg::app::AddRenderCommand(app, chosen);
  fg::app::AddReportCommand(app, chosen);
  fg::app::AddServeCommand(app, chosen);
  fg::app::AddTuningCommand(app, chosen);

  // A first word that is no option and no command: named, where the parser would only say
  // that a command is missing.
  if (argc > 1 && argv[1][0] != '-') {
    const std::string word = argv[1];
    std::string known;
    bool found = false;
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
      found = found || sub->check_name(word);
      known += (known.empty() ? "" : ", ") + sub->get_name();
    }
    if (!found) {
      std::fprintf(stderr, "fairground: unknown command '%s' (commands: %s)\n", word.c_str(),
                   known.c_str());
      return 2;
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version exit 0; a wrong command line is a usage error, status 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  using fg::app::Verbosity;
  fg::app::OutputVerbosity() = quiet ? Verbosity::Quiet : verbose ? Verbosity::Verbose : Verbosity::Normal;
  fg::Log::SetMinLevel(quiet ? fg::LogLevel::Warning : verbose ? fg::LogLevel::Detail : fg::LogLevel::Info);
  return chosen ? chosen() : 0;
}
