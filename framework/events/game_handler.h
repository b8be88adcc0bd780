#pragma once
// What a bus stores per listener: one of five callback shapes and how to call it with or
// without parameters.
//
// Kinds: 1 string list, 2 int list, 3 float list, 4 one parameter (an ActionWithOnePar),
// 5 no argument. A parameter send of another shape still reaches a list or no-argument
// listener, as if sent without parameters; a one-parameter listener fires only on the send
// of its own kind. Stored lists are shared with whoever made the handler, not copied.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/action_with_one_par.h"
#include "framework/events/callbacks.h"

namespace fg {

class GameHandler {
 public:
  // The key to remove this handler from the process-wide bus on clear(); the buses never
  // set it.
  std::string eventName;
  std::shared_ptr<std::vector<std::string>> message;  // leading parameters of kind 1
  std::shared_ptr<std::vector<int32_t>> parInt;       // of kind 2
  std::shared_ptr<std::vector<float>> parFloat;       // of kind 3
  StringListAction actionString;
  IntListAction actionInt;
  FloatListAction actionFloat;
  std::shared_ptr<ActionWithOnePar> actionOnePar;
  std::function<void()> action;
  int32_t Type = 0;

  GameHandler(float anyfloat, FloatParAction actionf);
  explicit GameHandler(IntParAction actionI);
  explicit GameHandler(StringParAction actionS);
  explicit GameHandler(std::shared_ptr<ActionWithOnePar> vaction);
  explicit GameHandler(ObjectParAction vaction);
  explicit GameHandler(std::function<void()> vaction);
  GameHandler(StringListAction vaction, std::shared_ptr<std::vector<std::string>> parList);
  GameHandler(IntListAction vaction, std::shared_ptr<std::vector<int32_t>> parList);
  GameHandler(FloatListAction vaction, std::shared_ptr<std::vector<float>> parList);
  GameHandler(const GameHandler&) = delete;
  GameHandler& operator=(const GameHandler&) = delete;

  void Invoke();
  void Invoke(Object* vparObj, const std::vector<std::string>& para);
  void Invoke(Object* vparObj, const std::vector<int32_t>& para);
  void Invoke(Object* vparObj, const std::vector<float>& para);
  void InvokeWithObject(GameObject* par);

  // Leaves the process-wide bus under eventName (when set), empties the stored lists (the
  // creator's too) and drops every callback: a cleared handler still registered does
  // nothing. Safe from inside the handler's own callback.
  void clear();

 private:
  // Keeps what clear() dropped alive until the outermost call on this handler returns.
  struct Dropped {
    std::shared_ptr<std::vector<std::string>> message;
    std::shared_ptr<std::vector<int32_t>> parInt;
    std::shared_ptr<std::vector<float>> parFloat;
    StringListAction actionString;
    IntListAction actionInt;
    FloatListAction actionFloat;
    std::shared_ptr<ActionWithOnePar> actionOnePar;
    std::function<void()> action;
  };
  class CallScope;

  int32_t calling_ = 0;
  std::vector<Dropped> dropped_;
};

}  // namespace fg
