// The fairground command.
#include <CLI/CLI.hpp>
#include <string>

#include "app/command.h"

int main(int argc, char** argv) {
  CLI::App app{"Fairground: an idle amusement-park game, played headless."};
  app.set_version_flag("--version", std::string("fairground ") + FG_VERSION);
  app.require_subcommand(1);

  fg::app::CommandAction chosen;
  fg::app::AddRunCommand(app, chosen);
  fg::app::AddRunnerCommand(app, chosen);

  CLI11_PARSE(app, argc, argv);
  return chosen ? chosen() : 0;
}
