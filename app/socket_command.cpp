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

namespace fg::app {
namespace {

struct SocketOptions {
  std::string host;
  int32_t port = 0;
  bool chat = false;
  std::vector<std::string> sends;
  std::string sound;  // file whose bytes MicInput sends
  float listen = 2.0f;
  float timeout = 10.0f;
  int32_t watchdog_ms = 20000;
  bool hex = false;
};

constexpr const char* kKinds =
    "game server: Head, Login[:DATA], JoinRoom:MSG, CreateRoom:MSG, OutRoom:MSG,\n"
    "  DissoliveRoom:MSG, CurrentStatus, Zhanji:MSG, GameBackPlay:ID, Hupai:MSG, GaveUp,\n"
    "  GetContactInfo, GameReady, GetGift:MSG, MessageBox:CODE,UUID, GangCard, PengCard, "
    "PutOutCard\n"
    "voice chat (--chat): LoginChat:USERID, MicInput:USERID[,USERID...] (sound from --sound)";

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

bool ParseInt(const std::string& text, int32_t* value) {
  std::istringstream in(text);
  return (in >> *value) && in.eof();
}

// A game-server request from "KIND" or "KIND:ARG"; null and a message when it is not one.
std::unique_ptr<ClientRequest> MakeRequest(const std::string& kind, const std::string& arg,
                                           bool has_arg, std::string* error) {
  auto need = [&](const char* what) {
    if (!has_arg) *error = kind + " needs " + what + " (" + kind + ":" + what + ")";
    return has_arg;
  };
  if (kind == "Head") return std::make_unique<HeadRequest>();
  if (kind == "Login")
    return has_arg ? std::make_unique<LoginRequest>(arg) : std::make_unique<LoginRequest>();
  if (kind == "JoinRoom") return need("MSG") ? std::make_unique<JoinRoomRequest>(arg) : nullptr;
  if (kind == "CreateRoom") return need("MSG") ? std::make_unique<CreateRoomRequest>(arg) : nullptr;
  if (kind == "OutRoom") return need("MSG") ? std::make_unique<OutRoomRequest>(arg) : nullptr;
  if (kind == "DissoliveRoom")
    return need("MSG") ? std::make_unique<DissoliveRoomRequest>(arg) : nullptr;
  if (kind == "CurrentStatus") return std::make_unique<CurrentStatusRequest>();
  if (kind == "Zhanji") return need("MSG") ? std::make_unique<ZhanjiRequest>(arg) : nullptr;
  if (kind == "GameBackPlay")
    return need("ID") ? std::make_unique<GameBackPlayRequest>(arg) : nullptr;
  if (kind == "Hupai") return need("MSG") ? std::make_unique<HupaiRequest>(arg) : nullptr;
  if (kind == "GaveUp") return std::make_unique<GaveUpRequest>();
  if (kind == "GetContactInfo") return std::make_unique<GetContactInfoRequest>();
  if (kind == "GameReady") return std::make_unique<GameReadyRequest>();
  if (kind == "GetGift") return need("MSG") ? std::make_unique<GetGiftRequest>(arg) : nullptr;
  if (kind == "MessageBox") {
    const size_t comma = arg.find(',');
    int32_t code = 0, uuid = 0;
    if (!has_arg || comma == std::string::npos || !ParseInt(arg.substr(0, comma), &code) ||
        !ParseInt(arg.substr(comma + 1), &uuid)) {
      *error = "MessageBox needs two numbers (MessageBox:CODE,UUID), not '" + arg + "'";
      return nullptr;
    }
    return std::make_unique<MessageBoxRequest>(code, uuid);
  }
  if (kind == "GangCard") return std::make_unique<GangCardRequest>(0, 0);
  if (kind == "PengCard") return std::make_unique<PengCardRequest>();
  if (kind == "PutOutCard") return std::make_unique<PutOutCardRequest>();
  *error = "unknown request kind '" + kind + "'";
  return nullptr;
}

std::unique_ptr<ChatRequest> MakeChatRequest(const std::string& kind, const std::string& arg,
                                             const std::vector<uint8_t>& sound,
                                             std::string* error) {
  std::vector<int32_t> ids;
  std::istringstream in(arg);
  for (std::string part; std::getline(in, part, ',');) {
    int32_t id = 0;
    if (!ParseInt(part, &id)) {
      *error = kind + " needs user ids (" + kind + ":ID[,ID...]), not '" + arg + "'";
      return nullptr;
    }
    ids.push_back(id);
  }
  if (kind == "LoginChat") {
    if (ids.size() != 1) {
      *error = "LoginChat needs one user id (LoginChat:ID)";
      return nullptr;
    }
    return std::make_unique<LoginChatRequest>(ids[0]);
  }
  if (kind == "MicInput") return std::make_unique<MicInputRequest>(ids, sound);
  *error = "unknown voice-chat request kind '" + kind + "'";
  return nullptr;
}

// A game-server request's content must fit its 16-bit length: refused here, with the limit,
// rather than when it is sent.
bool FitsFrame(ClientRequest& request, const std::string& kind) {
  try {
    request.ToBytes();
  } catch (const std::length_error& e) {
    std::fprintf(stderr, "fairground socket: --send %s: %s\n", kind.c_str(), e.what());
    return false;
  }
  return true;
}

// Each --send as the bytes it becomes, in order; false and a message on the first bad one.
struct Outgoing {
  std::string label;
  std::unique_ptr<ClientRequest> request;
  std::unique_ptr<ChatRequest> chat;
};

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
    const size_t colon = send.find(':');
    const std::string kind = send.substr(0, colon);
    const std::string arg = colon == std::string::npos ? "" : send.substr(colon + 1);
    std::string error;
    Outgoing o{kind, nullptr, nullptr};
    if (options.chat)
      o.chat = MakeChatRequest(kind, arg, sound, &error);
    else
      o.request = MakeRequest(kind, arg, colon != std::string::npos, &error);
    if (!o.request && !o.chat) {
      std::fprintf(stderr, "fairground socket: %s\nrequest kinds:\n%s\n", error.c_str(), kKinds);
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
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) {
    runtime.Step(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int RunSocket(const SocketOptions& options) {
  std::vector<Outgoing> outgoing;
  if (!BuildRequests(options, &outgoing)) return 2;
  if (options.hex) {
    for (Outgoing& o : outgoing)
      std::printf("%s: %s\n", o.label.c_str(),
                  Hex(o.request ? o.request->ToBytes() : o.chat->ToBytes()).c_str());
    return 0;
  }
  if (options.chat) {
    APIS::chatSocketUrl = options.host;
    APIS::chatSocketPort = options.port;
  } else {
    APIS::socketUrl = options.host;
    APIS::socketPort = options.port;
  }

  Runtime runtime;
  auto* handle = GameObject::Create("SocketEventHandle")->AddComponent<SocketEventHandle>();
  std::mutex mutex;
  std::vector<std::string> lines;  // from the I/O thread, printed on this one
  auto print_pending = [&] {
    std::lock_guard lock(mutex);
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    lines.clear();
    std::fflush(stdout);
  };
  bool closed = false;
  handle->disConnetNotice = [&] { closed = true; };

  if (options.chat) {
    for (const SocketEventHandle::Route& route : SocketEventHandle::Routes())
      handle->*route.callback = [&lines, &mutex, name = route.name](const ClientResponse& r) {
        std::lock_guard lock(mutex);
        lines.push_back("received " + CodeLabel(r.headCode) + " (" + name + "), status " +
                        r.message + ", " + std::to_string(r.bytes.size()) + " bytes");
      };
  }
  CustomSocket& game = CustomSocket::getInstance();
  ChatSocket& chat = ChatSocket::getInstance();
  game.watchdogPeriod = std::chrono::milliseconds(options.watchdog_ms);
  // On every way out: the connection closed, and no handler left that points at this frame.
  struct Hangup {
    CustomSocket& game;
    ChatSocket& chat;
    CustomSocket::ReceiveCallbacks::Id receive;
    CustomSocket::CloseCallbacks::Id close;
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
    const std::string why = failure();
    if (why.empty()) return false;
    print_pending();
    std::fprintf(stderr, "fairground socket: %s:%d: %s\n", options.host.c_str(), options.port,
                 why.c_str());
    return true;
  };
  const auto write_timeout = std::chrono::milliseconds(
      static_cast<int64_t>(std::ceil(static_cast<double>(options.timeout) * 1000.0)));
  game.writeTimeout = chat.writeTimeout = write_timeout;
  options.chat ? chat.Connect() : game.Connect();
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
    if (failed()) return 1;
    std::printf("sent %s (%d bytes)\n", o.label.c_str(), bytes);
  }
  std::fflush(stdout);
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

void AddSocketCommand(CLI::App& app, CommandAction& chosen) {
  auto options = std::make_shared<SocketOptions>();
  options->host = APIS::socketUrl;
  CLI::App* cmd = app.add_subcommand(
      "socket",
      "Connect to a game server (or, with --chat, a voice-chat server), send requests and print "
      "the responses. The park game never uses this client.");
  cmd->footer(std::string("Request kinds for --send:\n") + kKinds);
  cmd->add_option("--host", options->host, "server host or address")->capture_default_str();
  cmd->add_option("--port", options->port,
                  "server port (default " + std::to_string(APIS::socketPort) + ", with --chat " +
                      std::to_string(APIS::chatSocketPort) + ")")
      ->check(WholeNumber())
      ->check(CLI::Range(1, 65535));
  cmd->add_flag("--chat", options->chat, "use the voice-chat client");
  cmd->add_option("--send", options->sends,
                  "a request KIND or KIND:ARG to send, in order (repeatable)");
  cmd->add_option("--sound", options->sound, "file whose bytes MicInput sends")
      ->check(CLI::ExistingFile);
  cmd->add_option("--listen", options->listen, "seconds to print responses after sending")
      ->capture_default_str()
      ->check(FiniteNumber())
      ->check(CLI::Range(0.0f, 3600.0f));
  cmd->add_option("--timeout", options->timeout,
                  "seconds to wait for the connection, and for each request to be written")
      ->capture_default_str()
      ->check(FiniteNumber())
      ->check(CLI::Range(0.001f, 600.0f));
  cmd->add_option("--watchdog-ms", options->watchdog_ms,
                  "watchdog period; the connection closes after 15 silent periods")
      ->capture_default_str()
      ->check(WholeNumber())
      ->check(CLI::Range(1, 3600000));
  cmd->add_flag("--hex", options->hex, "print each request's frame in hex and send nothing");
  cmd->callback([options, &chosen] {
    if (options->port == 0) options->port = options->chat ? APIS::chatSocketPort : APIS::socketPort;
    if (options->chat && options->host == APIS::socketUrl) options->host = APIS::chatSocketUrl;
    chosen = [options] { return RunSocket(*options); };
  });
}

}  // namespace fg::app
