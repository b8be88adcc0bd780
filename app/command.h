#pragma once
// The fairground command's subcommands. Each lives in its own file and registers itself with the
// parser through one Add...Command function; the one the user chose sets `chosen`, which main runs
// after parsing and whose result is the exit status.
#include <CLI/CLI.hpp>
#include <functional>

namespace fg::app {

using CommandAction = std::function<int()>;

void AddRunCommand(CLI::App& app, CommandAction& chosen);
void AddRunnerCommand(CLI::App& app, CommandAction& chosen);

}  // namespace fg::app
