// `fairground serve`: plays the park in a browser page on this machine. HTTP serves the page
// (web/dist/), a WebSocket plays the park (web/PROTOCOL.md); the park runs while a page is open.
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/command.h"
#include "app/common_options.h"
#include "fairground/park.h"
#include "fg_build_paths.h"
#include "runtime/resources/content_location.h"
#include "server/game_server.h"

namespace fg::app {
namespace {

// The page's folder when --web names none: the installed page around the program (as the
// content is found), else the page built in the source tree the program was built from.
std::string DefaultWebRoot() {
  // The installed folder wins whenever InstalledFolder returns a path; an empty path selects
  // FG_WEB_DIR, which was fixed when the program was built.
  const std::filesystem::path installed = InstalledFolder("share/fairground/web");
  return installed.empty() ? std::string(FG_WEB_DIR) : installed.string();
}

struct ServeCommandOptions {
  ServeOptions server;
  std::string save;
  int32_t level = 0;
  int32_t port = ServeOptions::kDefaultPort;
  float seconds = 0.0f;  // more than 0: stop after this much wall time
};

// Blocks in io.run() until a stop, then returns 1 if the park holds a save error and 0 otherwise;
// a failure to open, load or start returns 1 before that. The order of the locals matters: they
// are destroyed in reverse, so the timers and signal set go before the server, and the server
// before the io context and the park it was given by reference.
int Serve(ServeCommandOptions& o) {
  auto opened = Park::OpenSave(o.save);
  if (!opened) {
    std::fprintf(stderr, "fairground: %s\n", opened.error().ToString().c_str());
    return 1;
  }
  const std::unique_ptr<Park> park = std::move(*opened);
  ParkSetup setup;
  setup.level = o.level;
  if (const auto loaded = park->Load(setup); !loaded) {
    std::fprintf(stderr, "fairground: %s\n", loaded.error().ToString().c_str());
    return 1;
  }
  // The option's check keeps the port within 0 to 65535, so narrowing to 16 bits loses nothing.
  o.server.port = static_cast<uint16_t>(o.port);
  if (!IsLoopbackHost(o.server.host))
    std::printf("warning: listening on %s: other machines on the network can open the park\n",
                o.server.host.c_str());
  boost::asio::io_context io;
  GameServer server(io, *park, o.server);
  if (const auto started = server.Start(); !started) {
    std::fprintf(stderr, "fairground: %s\n", started.error().ToString().c_str());
    return 1;
  }
  std::printf("serving the park on %s (save: %s)\n", server.address().c_str(),
              park->save().path().c_str());
  std::printf("open %s in a browser; Ctrl+C stops\n", server.address().c_str());
  // Output to a pipe or file is buffered, and io.run() blocks next, so without this flush a script
  // waiting for the address would not see it until the park stopped.
  std::fflush(stdout);
  // The signals arrive as ordinary handlers inside io.run(), so stop may use the server and timers
  // freely, which code in a raw signal handler may not.
  boost::asio::signal_set signals(io, SIGINT, SIGTERM);
  boost::asio::steady_timer grace(io), bound(io);
  bool stopping = false;
  // Both a signal and the time limit can lead here, and the handler of one may already be queued
  // when the other runs, so the flag makes a second call do nothing. The cancelled waits still
  // complete, but with an error code, which their handlers ignore. The signals stay registered
  // after the cancel, so a second Ctrl+C during the grace time does not kill the process.
  const auto stop = [&] {
    if (stopping) return;
    stopping = true;
    signals.cancel();
    bound.cancel();
    server.Stop();
    // The pages hear the close; whatever is still open after a moment is left.
    grace.expires_after(std::chrono::milliseconds(500));
    // The pending wait is itself work for io.run(), which therefore does not run dry before the
    // time is up. The stop then ends it even if connections are still open.
    grace.async_wait([&](const boost::system::error_code&) { io.stop(); });
  };
  signals.async_wait([&](const boost::system::error_code& ec, int) {
    if (!ec) stop();
  });
  // At 0 the timer is never armed and only a signal stops the run. The cast turns fractional
  // seconds into the clock's whole ticks, so 2.5 waits two and a half seconds.
  if (o.seconds > 0.0f) {
    bound.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(o.seconds)));
    bound.async_wait([&](const boost::system::error_code& ec) {
      if (!ec) stop();
    });
  }
  io.run();
  std::printf("stopped\n");
  return park->saveError().empty() ? 0 : 1;
}

}  // namespace

// Parsing only stores the action in `chosen`; the caller runs it later. The options are bound to
// fields of `o`, so the struct must outlive this function, and the copies of the shared pointer
// held by the callback and the action see to that. `chosen` is held by reference and must still
// exist when the command line is parsed.
void AddServeCommand(CLI::App& app, CommandAction& chosen) {
  auto o = std::make_shared<ServeCommandOptions>();
  // Set before the options are added, because the help text of --web quotes it and it stays in
  // force when --web is not given.
  o->server.webRoot = DefaultWebRoot();
  CLI::App* cmd = app.add_subcommand(
      "serve", "Play the park in a browser: serve the page and the game on this machine");
  cmd->add_option("--port", o->port,
                  "Port to listen on, 0 to 65535 (default " +
                      std::to_string(ServeOptions::kDefaultPort) + "; 0: any free port)")
      ->type_name("N")
      ->check(WholeNumber())
      ->check(Within(0, 65535));
  cmd->add_option("--host", o->server.host,
                  "Address to listen on (default 127.0.0.1; another opens the park to the "
                  "network)")
      ->type_name("ADDRESS");
  AddSaveOption(*cmd, o->save);
  AddLevelOption(*cmd, o->level, "the saved level");
  cmd->add_flag("--autopilot", o->server.autopilot,
                "Let the autopilot play; the page's first drag hands control over");
  cmd->add_option("--speed", o->server.speed,
                  "Game seconds per wall second, 0.1 to " + std::to_string(static_cast<int>(GameServer::kMaxSpeed)) + " (default 1)")
      ->type_name("FACTOR")
      ->check(FiniteNumber())
      ->check(Within(0.1f, GameServer::kMaxSpeed));
  cmd->add_option("--web", o->server.webRoot, "The page's built folder (default: " + o->server.webRoot + ")")
      ->type_name("DIR");
  cmd->add_option("--seconds", o->seconds,
                  "Stop after this much wall time, 0 to 86400 seconds (default: run until stopped)")
      ->type_name("SECONDS")
      ->check(FiniteNumber())
      ->check(Within(0.0f, 86400.0f));
  cmd->add_option("--visitors", o->server.visitors,
                  "Fill the park with this many visitors: the gate sends big waves until they "
                  "are in, 0 to 5000 (default: the park's own crowd)")
      ->type_name("N")
      ->check(WholeNumber())
      ->check(Within(0, 5000));
  cmd->callback([&chosen, o] { chosen = [o] { return Serve(*o); }; });
}

}  // namespace fg::app
