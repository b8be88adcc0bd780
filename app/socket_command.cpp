// `fairground socket`: talks to a game or voice-chat server with the framed client: sends
// requests from the catalogue and prints what comes back.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "app/command.h"
#include "fairground.h"
#include "runtime/resources/bounded_file.h"
#include "runtime/resources/load_result.h"

namespace fg::app {
namespace {

struct SocketOptions {
  std::string host;
  // Stays 0 until the command's callback puts in the default port of the client that --chat
  // selects; --port itself accepts nothing below 1.
  int32_t port = 0;
  bool chat = false;
  std::vector<std::string> sends;
  std::string sound;  // file whose bytes MicInput sends
  // An upper bound: listening ends sooner when the connection goes away.
  float listen = 2.0f;
  // Used twice: as the longest wait for the connection, and as each client's write timeout.
  float timeout = 10.0f;
  int32_t watchdog_ms = 20000;
  bool hex = false;
};

// Shown in the help's footer and after a bad --send. The text is written by hand, so a kind added
// to MakeRequest or MakeChatRequest has to be added here as well.
constexpr const char* kMessageKinds =
    "game server: Head, Login[:DATA], JoinRoom:MSG, CreateRoom:MSG, OutRoom:MSG,\n"
    "  DissoliveRoom:MSG, CurrentStatus, Zhanji:MSG, GameBackPlay:ID, Hupai:MSG, GaveUp,\n"
    "  GetContactInfo, GameReady, GetGift:MSG, MessageBox:CODE,UUID, GangCard, PengCard, "
    "PutOutCard\n"
    "voice chat (--chat): LoginChat:USERID, MicInput:USERID[,USERID...] (sound from --sound)";

// Two upper-case digits a byte with a space between bytes: {0x0A, 0xFF} becomes "0A FF". No bytes
// give an empty string.
std::string Hex(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// The whole text must be one number: eof() holds only when the extraction ran up to the end, so
// "12" passes while "12x" and "12 " fail. Leading spaces are skipped, and a number too large for
// 32 bits fails the extraction. `value` may be overwritten even on failure.
bool ParseInt(const std::string& text, int32_t* value) {
  std::istringstream in(text);
  return (in >> *value) && in.eof();
}

// A failure that is the command line's: no file to name.
LoadError Wrong(std::string message) { return {"", "", std::move(message)}; }

// A game-server request from "KIND" or "KIND:ARG"; a message when it is not one.
Result<std::unique_ptr<ClientRequest>> MakeRequest(const std::string& kind, const std::string& arg,
                                                   bool has_arg) {
  using Made = Result<std::unique_ptr<ClientRequest>>;
  // For "JoinRoom" this gives "JoinRoom needs MSG (JoinRoom:MSG)". `has_arg` only says that a
  // colon was there, so "JoinRoom:" passes with an empty message.
  auto needs = [&](const char* what) {
    return Wrong(kind + " needs " + what + " (" + kind + ":" + what + ")");
  };
  // Kinds that take no argument ignore one that is given: "Head:x" makes the same request as
  // "Head".
  if (kind == "Head") return Made(std::make_unique<HeadRequest>());
  // The argument is optional here, and "Login:" is not "Login": the first passes an empty string
  // on, the second uses the default constructor.
  if (kind == "Login")
    return Made(has_arg ? std::make_unique<LoginRequest>(arg) : std::make_unique<LoginRequest>());
  if (kind == "JoinRoom")
    return has_arg ? Made(std::make_unique<JoinRoomRequest>(arg)) : needs("MSG");
  if (kind == "CreateRoom")
    return has_arg ? Made(std::make_unique<CreateRoomRequest>(arg)) : needs("MSG");
  if (kind == "OutRoom")
    return has_arg ? Made(std::make_unique<OutRoomRequest>(arg)) : needs("MSG");
  if (kind == "DissoliveRoom")
    return has_arg ? Made(std::make_unique<DissoliveRoomRequest>(arg)) : needs("MSG");
  if (kind == "CurrentStatus") return Made(std::make_unique<CurrentStatusRequest>());
  if (kind == "Zhanji") return has_arg ? Made(std::make_unique<ZhanjiRequest>(arg)) : needs("MSG");
  if (kind == "GameBackPlay")
    return has_arg ? Made(std::make_unique<GameBackPlayRequest>(arg)) : needs("ID");
  if (kind == "Hupai") return has_arg ? Made(std::make_unique<HupaiRequest>(arg)) : needs("MSG");
  if (kind == "GaveUp") return Made(std::make_unique<GaveUpRequest>());
  if (kind == "GetContactInfo") return Made(std::make_unique<GetContactInfoRequest>());
  if (kind == "GameReady") return Made(std::make_unique<GameReadyRequest>());
  if (kind == "GetGift")
    return has_arg ? Made(std::make_unique<GetGiftRequest>(arg)) : needs("MSG");
  if (kind == "MessageBox") {
    // Split at the first comma: "3,5" gives code 3 and uuid 5. "3,5,7" is refused because
    // ParseInt, given "5,7", stops before the end.
    const size_t comma = arg.find(',');
    int32_t code = 0, uuid = 0;
    if (!has_arg || comma == std::string::npos || !ParseInt(arg.substr(0, comma), &code) ||
        !ParseInt(arg.substr(comma + 1), &uuid))
      return Wrong("MessageBox needs two numbers (MessageBox:CODE,UUID), not '" + arg + "'");
    return Made(std::make_unique<MessageBoxRequest>(code, uuid));
  }
  if (kind == "GangCard") return Made(std::make_unique<GangCardRequest>(0, 0));
  if (kind == "PengCard") return Made(std::make_unique<PengCardRequest>());
  if (kind == "PutOutCard") return Made(std::make_unique<PutOutCardRequest>());
  return Wrong("unknown request kind '" + kind + "'");
}

// The ids are parsed before the kind is looked at, so a bad id is reported first even for an
// unknown kind. An empty argument gives no ids, which LoginChat refuses through its count. "1,,2"
// fails on the empty part, while a trailing comma, as in "1,2,", adds no part and passes.
Result<std::unique_ptr<ChatRequest>> MakeChatRequest(const std::string& kind,
                                                     const std::string& arg,
                                                     const std::vector<uint8_t>& sound) {
  using Made = Result<std::unique_ptr<ChatRequest>>;
  std::vector<int32_t> ids;
  std::istringstream in(arg);
  for (std::string part; std::getline(in, part, ',');) {
    int32_t id = 0;
    if (!ParseInt(part, &id))
      return Wrong(kind + " needs user ids (" + kind + ":ID[,ID...]), not '" + arg + "'");
    ids.push_back(id);
  }
  if (kind == "LoginChat") {
    if (ids.size() != 1) return Wrong("LoginChat needs one user id (LoginChat:ID)");
    return Made(std::make_unique<LoginChatRequest>(ids[0]));
  }
  if (kind == "MicInput") return Made(std::make_unique<MicInputRequest>(ids, sound));
  return Wrong("unknown voice-chat request kind '" + kind + "'");
}

// A game-server request's content must fit its 16-bit length: refused here, with the limit,
// rather than when it is sent.
bool FitsFrame(ClientRequest& request, const std::string& kind) {
  try {
    // Called only for the exception it may throw; the bytes are dropped, and --hex builds them
    // again to print them.
    request.ToBytes();
  } catch (const std::length_error& e) {
    std::fprintf(stderr, "fairground socket: --send %s: %s\n", kind.c_str(), e.what());
    return false;
  }
  return true;
}

// Each --send as the bytes it becomes, in order; false and a message on the first bad one.
struct Outgoing {
  // The kind without its argument, as the "sent" and --hex lines show it.
  std::string label;
  // Exactly one of the two pointers is set in an entry BuildRequests accepts: `chat` with --chat,
  // `request` without. RunSocket tells them apart by testing for null.
  std::unique_ptr<ClientRequest> request;
  std::unique_ptr<ChatRequest> chat;
};

// Everything is built before a connection is opened, so a mistake in the last --send means that
// none of them is sent. The sound file is read once, ahead of the loop, and an unreadable one is
// an error even when no MicInput follows. On failure `out` may already hold the earlier requests.
bool BuildRequests(const SocketOptions& options, std::vector<Outgoing>* out) {
  std::vector<uint8_t> sound;
  if (!options.sound.empty()) {
    // A frame longer than the reader's limit would be refused by any peer of this client.
    const auto bytes = ReadBoundedFile(options.sound, FrameReader::kMaxFrameLength);
    if (!bytes) {
      std::fprintf(stderr, "fairground socket: --sound %s\n", bytes.error().ToString().c_str());
      return false;
    }
    sound.assign(bytes->begin(), bytes->end());
  }
  for (const std::string& send : options.sends) {
    // Only the first colon splits: "JoinRoom:a:b" has the argument "a:b". Without a colon,
    // substr(0, npos) keeps the whole text as the kind.
    const size_t colon = send.find(':');
    const std::string kind = send.substr(0, colon);
    const std::string arg = colon == std::string::npos ? "" : send.substr(colon + 1);
    Outgoing o{kind, nullptr, nullptr};
    LoadError error;
    if (options.chat) {
      auto made = MakeChatRequest(kind, arg, sound);
      if (made) o.chat = std::move(*made);
      else error = made.error();
    } else {
      // `arg` is empty both for "Login" and for "Login:", so whether a colon was there is passed
      // separately.
      auto made = MakeRequest(kind, arg, colon != std::string::npos);
      if (made) o.request = std::move(*made);
      else error = made.error();
    }
    if (!o.request && !o.chat) {
      std::fprintf(stderr, "fairground socket: %s\nrequest kinds:\n%s\n", error.ToString().c_str(),
                   kMessageKinds);
      return false;
    }
    if (o.request && !FitsFrame(*o.request, kind)) return false;
    out->push_back(std::move(o));
  }
  return true;
}

std::string CodeLabel(int32_t code) {
  const std::string_view name = APIS::NameOf(code);
  return std::to_string(code) + (name.empty() ? "" : " " + std::string(name));
}

// Steps a runtime (the dispatcher drains on its physics steps) until `done` or the time is up.
template <typename Done>
void Pump(Runtime& runtime, float seconds, Done done) {
  // `done` is tested before the clock and before each step, so a condition that already holds
  // costs no step, and with 0 seconds it is still evaluated once. A steady clock keeps the
  // deadline right when the system time is changed.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) {
    // Each turn advances the runtime by 0.02 s and then sleeps 20 ms, which keeps game time near
    // real time at up to 50 steps a second.
    runtime.Step(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Returns the exit status: 2 when a request cannot be built, 1 when the connection cannot be made
// or breaks, 0 otherwise, also when the connection ends during listening without a failure being
// reported.
int RunSocket(const SocketOptions& options) {
  std::vector<Outgoing> outgoing;
  if (!BuildRequests(options, &outgoing)) return 2;
  // Leaves before the runtime and the clients are touched, so the host and port play no part here.
  if (options.hex) {
    for (Outgoing& o : outgoing)
      std::printf("%s: %s\n", o.label.c_str(),
                  Hex(o.request ? o.request->ToBytes() : o.chat->ToBytes()).c_str());
    return 0;
  }
  // Connect() takes no address, so host and port are handed over through these static members and
  // must be set before it is called.
  if (options.chat) {
    APIS::chatSocketUrl = options.host;
    APIS::chatSocketPort = options.port;
  } else {
    APIS::socketUrl = options.host;
    APIS::socketPort = options.port;
  }

  // Declared ahead of the queue, its mutex and `hangup`: locals are destroyed in reverse order, so
  // the runtime goes last, after the connections are closed.
  Runtime runtime;
  auto* handle = GameObject::Create("SocketEventHandle")->AddComponent<SocketEventHandle>();
  std::mutex mutex;
  std::vector<std::string> lines;  // from the I/O thread, printed on this one
  // Prints and empties the queue under the lock. The error paths after this point call it first,
  // so that what arrived before a failure is printed before the message about it.
  auto print_pending = [&] {
    std::lock_guard lock(mutex);
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    lines.clear();
    std::fflush(stdout);
  };
  bool closed = false;
  // One of two ways the listening loop ends early; the other is the client no longer being
  // connected.
  handle->disConnetNotice = [&] { closed = true; };

  if (options.chat) {
    // Points every route's callback member at a lambda that queues one line. The route's name is
    // captured by value, the queue and mutex by reference. The game client needs none of this, as
    // its messages come through the receive callback registered below.
    for (const SocketEventHandle::Route& route : SocketEventHandle::Routes())
      handle->*route.callback = [&lines, &mutex, name = route.name](const ClientResponse& r) {
        std::lock_guard lock(mutex);
        lines.push_back("received " + CodeLabel(r.headCode) + " (" + name + "), status " +
                        r.message + ", " + std::to_string(r.bytes.size()) + " bytes");
      };
  }
  CustomSocket& game = CustomSocket::getInstance();
  ChatSocket& chat = ChatSocket::getInstance();
  // Set on the game client only; no period is passed to the voice-chat one.
  game.watchdogPeriod = std::chrono::milliseconds(options.watchdog_ms);
  // On every way out: the connection closed, and no handler left that points at this frame.
  struct Hangup {
    CustomSocket& game;
    ChatSocket& chat;
    CustomSocket::ReceiveCallbacks::Id receive;
    CustomSocket::CloseCallbacks::Id close;
    // Closes both clients, whichever was used, and only then removes the handlers. A handler that
    // still runs meanwhile finds `mutex` and `lines` alive, because both are declared before
    // `hangup`.
    ~Hangup() {
      game.closeSocketWithOutCallBack();
      chat.closeSocket();
      game.removeResiveSocketCallBack(receive);
      game.removeCloseSocketCallBack(close);
    }
  } hangup{game, chat, game.addResiveSocketCallBack([&](int32_t code, const std::string& message) {
             std::lock_guard lock(mutex);
             lines.push_back("received " + CodeLabel(code) + ": " + message);
           }),
           game.addCloseSocketCallBack([&] {
             std::lock_guard lock(mutex);
             lines.push_back("connection closed");
           })};

  auto connected = [&] { return options.chat ? chat.isConnected() : game.isConnected(); };
  auto busy = [&] { return options.chat ? chat.isConnectBusy() : game.isConnectBusy(); };
  auto failure = [&] {
    return options.chat ? chat.connectionFailure() : game.connectionFailure();
  };
  // The connection broke (a write the server did not take in time, bytes that are not
  // frames): the exchange did not happen as asked.
  auto failed = [&] {
    // An empty reason counts as no failure. That is how a connection that merely ended gets to the
    // "disconnected" line and status 0.
    const std::string why = failure();
    if (why.empty()) return false;
    print_pending();
    std::fprintf(stderr, "fairground socket: %s:%d: %s\n", options.host.c_str(), options.port,
                 why.c_str());
    return true;
  };
  // Rounded up, so that a short timeout cannot become 0 ms: 2.5 s gives 2500 ms, and 0.001, held
  // as a float slightly above that, gives 2 ms.
  const auto write_timeout = std::chrono::milliseconds(
      static_cast<int64_t>(std::ceil(static_cast<double>(options.timeout) * 1000.0)));
  game.writeTimeout = chat.writeTimeout = write_timeout;
  options.chat ? chat.Connect() : game.Connect();
  // Waits until the attempt is settled either way. When the time runs out first there may be no
  // reason to report, and the message below then says "no connection in time".
  Pump(runtime, options.timeout, [&] { return !busy(); });
  if (!connected()) {
    print_pending();
    const std::string why = failure();
    std::fprintf(stderr, "fairground socket: cannot connect to %s:%d: %s\n", options.host.c_str(),
                 options.port, why.empty() ? "no connection in time" : why.c_str());
    return 1;
  }
  std::printf("connected to %s:%d\n", options.host.c_str(), options.port);
  for (Outgoing& o : outgoing) {
    int32_t bytes = 0;
    if (o.chat) {
      chat.sendMsg(*o.chat);
      bytes = o.chat->totelLenght;
    } else {
      game.sendMsg(*o.request);
      bytes = o.request->totelLenght;
    }
    // Checked after each request, so the first broken write stops the rest and its own "sent" line
    // is not printed.
    if (failed()) return 1;
    std::printf("sent %s (%d bytes)\n", o.label.c_str(), bytes);
  }
  std::fflush(stdout);
  // The condition also does the printing: it runs once a turn, so responses appear as they arrive.
  // The call after the loop prints those that came in after the last turn.
  Pump(runtime, options.listen, [&] {
    print_pending();
    return closed || !connected();
  });
  print_pending();
  if (failed()) return 1;
  if (!connected()) std::printf("disconnected\n");
  return 0;
}

}  // namespace

// The options are held by a shared pointer because the parser and the chosen action use them after
// this function returns. `chosen` is captured by reference and has to outlive the parsing.
void AddSocketCommand(CLI::App& app, CommandAction& chosen) {
  auto options = std::make_shared<SocketOptions>();
  options->host = APIS::socketUrl;
  CLI::App* cmd = app.add_subcommand(
      "socket",
      "Connect to a game server (or, with --chat, a voice-chat server), send requests and print "
      "the responses. The park game never uses this client.");
  cmd->footer(std::string("Request kinds for --send:\n") + kMessageKinds);
  cmd->add_option("--host", options->host, "server host or address")
      ->type_name("ADDRESS")
      ->capture_default_str();
  // The default depends on --chat, which is not known yet, so the help text names both ports and
  // the option starts at 0.
  cmd->add_option("--port", options->port,
                  "server port, 1 to 65535 (default " + std::to_string(APIS::socketPort) +
                      ", with --chat " + std::to_string(APIS::chatSocketPort) + ")")
      ->type_name("N")
      ->check(WholeNumber())
      ->check(Within(1, 65535));
  cmd->add_flag("--chat", options->chat, "use the voice-chat client");
  cmd->add_option("--send", options->sends,
                  "a request KIND or KIND:ARG to send, in order (repeatable)")
      ->type_name("KIND[:ARG]");
  cmd->add_option("--sound", options->sound, "file whose bytes MicInput sends")
      ->type_name("FILE")
      ->check(CLI::ExistingFile.description(""));
  cmd->add_option("--listen", options->listen, "seconds to print responses after sending, 0 to 3600")
      ->type_name("SECONDS")
      ->capture_default_str()
      ->check(FiniteNumber())
      ->check(Within(0.0f, 3600.0f));
  cmd->add_option("--timeout", options->timeout,
                  "seconds to wait for the connection, and for each request to be written, "
                  "0.001 to 600")
      ->type_name("SECONDS")
      ->capture_default_str()
      ->check(FiniteNumber())
      ->check(Within(0.001f, 600.0f));
  cmd->add_option("--watchdog-ms", options->watchdog_ms,
                  "watchdog period in milliseconds, 1 to 3600000; the connection closes after 15 "
                  "silent periods")
      ->type_name("MS")
      ->capture_default_str()
      ->check(WholeNumber())
      ->check(Within(1, 3600000));
  cmd->add_flag("--hex", options->hex, "print each request's frame in hex and send nothing");
  // Only picks the action. The defaults are settled here, once parsing has set every option, so
  // --chat may stand before or after --host and --port.
  cmd->callback([options, &chosen] {
    if (options->port == 0) options->port = options->chat ? APIS::chatSocketPort : APIS::socketPort;
    // The game server's default host stands for "not given", so with --chat it is replaced by the
    // voice-chat host even when it was typed out.
    if (options->chat && options->host == APIS::socketUrl) options->host = APIS::chatSocketUrl;
    chosen = [options] { return RunSocket(*options); };
  });
}

}  // namespace fg::app
