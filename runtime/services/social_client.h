#pragma once
// The social-network client the game starts: initialise (with an init-complete callback and a
// hide-game callback that says whether the game is shown), the activate-app event.
// LocalSocialClient has no network: it records what it is asked; ShowOverlay stands for the
// client's overlay covering or uncovering the game.
#include <filesystem>
#include <functional>
#include <string>

#include "runtime/services/client_event_log.h"

namespace fg {

class SocialClient {
 public:
  virtual ~SocialClient() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitComplete,
                    std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void SendAppActivated() = 0;
};

class LocalSocialClient final : public SocialClient {
 public:
  explicit LocalSocialClient(std::filesystem::path eventFile);

  // Makes Init report failure (a client without its app id, no service).
  bool failInit = false;

  bool IsInitialized() const override { return initialized_; }
  // Completes at once and calls `onInitComplete`.
  void Init(std::function<void()> onInitComplete,
            std::function<void(bool isGameShown)> onHideGame) override;
  void SendAppActivated() override;
  // The overlay covers (true) or uncovers the game: the hide-game callback hears it.
  void ShowOverlay(bool shown);

  const ClientEventLog& events() const { return events_; }

 private:
  ClientEventLog events_;
  std::function<void(bool)> on_hide_;
  bool initialized_ = false;
};

}  // namespace fg
