/*
 * Turns one bus call into a call of whichever callback the handler was built with. The constructor
 * fixes Type, and the Invoke overloads choose by it: a list kind gets its stored parameters joined
 * with the sent ones, kind 4 goes on to an ActionWithOnePar that checks its own Type, and the
 * remaining cases fall back to the plain Invoke. CallScope and clear() share calling_ and
 * dropped_, so that what is dropped during a call is released only afterwards.
 */
#include "framework/events/game_handler.h"

#include <utility>

#include "framework/events/event_dispacher.h"

namespace fg {

namespace {
template <typename T>
const std::vector<T>& OrEmpty(const std::shared_ptr<std::vector<T>>& list) {
  // Static, because the function returns a reference that has to outlive it.
  static const std::vector<T> empty;
  return list ? *list : empty;
}

// The stored leading parameters followed by the sent ones.
template <typename T>
std::vector<T> Joined(const std::shared_ptr<std::vector<T>>& stored, const std::vector<T>& para) {
  // Stored {"a"} and sent {"b", "c"} give {"a", "b", "c"}. The result is a new vector, so the
  // shared stored list does not grow from one send to the next.
  std::vector<T> out;
  if (stored) {
    out.reserve(stored->size() + para.size());
    out.insert(out.end(), stored->begin(), stored->end());
  }
  out.insert(out.end(), para.begin(), para.end());
  return out;
}
}  // namespace

// A handler that is called again from its own callback takes calling_ to 2; dropped_ is emptied
// only when the outermost call brings it back to 0, by return or by exception.
class GameHandler::CallScope {
 public:
  explicit CallScope(GameHandler& h) : h_(h) { ++h_.calling_; }
  ~CallScope() {
    if (--h_.calling_ == 0) h_.dropped_.clear();
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  GameHandler& h_;
};

// The float is only passed on to a constructor that ignores it. Type is 4 for every one-parameter
// shape; the finer kind is kept in the record, here also 4, but 5 for an IntParAction.
GameHandler::GameHandler(float anyfloat, FloatParAction actionf)
    : actionOnePar(std::make_shared<ActionWithOnePar>(std::move(actionf), anyfloat)), Type(4) {}
GameHandler::GameHandler(IntParAction actionI)
    : actionOnePar(std::make_shared<ActionWithOnePar>(std::move(actionI))), Type(4) {}
GameHandler::GameHandler(StringParAction actionS)
    : actionOnePar(std::make_shared<ActionWithOnePar>(std::move(actionS))), Type(4) {}
GameHandler::GameHandler(std::shared_ptr<ActionWithOnePar> vaction)
    : actionOnePar(std::move(vaction)), Type(4) {}
GameHandler::GameHandler(ObjectParAction vaction)
    : actionOnePar(std::make_shared<ActionWithOnePar>(std::move(vaction))), Type(4) {}
GameHandler::GameHandler(std::function<void()> vaction) : action(std::move(vaction)), Type(5) {}
GameHandler::GameHandler(StringListAction vaction,
                         std::shared_ptr<std::vector<std::string>> parList)
    : message(std::move(parList)), actionString(std::move(vaction)), Type(1) {}
GameHandler::GameHandler(IntListAction vaction, std::shared_ptr<std::vector<int32_t>> parList)
    : parInt(std::move(parList)), actionInt(std::move(vaction)), Type(2) {}
GameHandler::GameHandler(FloatListAction vaction, std::shared_ptr<std::vector<float>> parList)
    : parFloat(std::move(parList)), actionFloat(std::move(vaction)), Type(3) {}

void GameHandler::Invoke() {
  CallScope scope(*this);
  switch (Type) {
    case 1:
      if (actionString) actionString(nullptr, OrEmpty(message));
      break;
    case 2:
      if (actionInt) actionInt(nullptr, OrEmpty(parInt));
      break;
    case 3:
      if (actionFloat) actionFloat(nullptr, OrEmpty(parFloat));
      break;
    case 4:
      // Only a record with a bound argument (its own Type 1 to 3) reacts here; one that waits for
      // a parameter ignores a plain send.
      if (actionOnePar) actionOnePar->Invoke();
      break;
    case 5:
      if (action) action();
      break;
    default:
      break;
  }
}

// The one-parameter kinds read the first element; an empty array reaches nobody.
void GameHandler::Invoke(Object* vparObj, const std::vector<std::string>& para) {
  if (Type == 1) {
    CallScope scope(*this);
    if (actionString) actionString(vparObj, Joined(message, para));
  } else if (Type == 4) {
    CallScope scope(*this);
    if (actionOnePar && !para.empty()) actionOnePar->InvokeS(para[0]);
  } else {
    // The sent list and the sender are both dropped: an int-list handler storing {1, 2} that
    // receives a string send is called with null and {1, 2}.
    Invoke();
  }
}

void GameHandler::Invoke(Object* vparObj, const std::vector<int32_t>& para) {
  if (Type == 2) {
    CallScope scope(*this);
    if (actionInt) actionInt(vparObj, Joined(parInt, para));
  } else if (Type == 4) {
    CallScope scope(*this);
    if (actionOnePar && !para.empty()) actionOnePar->InvokeI(para[0]);
  } else {
    Invoke();
  }
}

void GameHandler::Invoke(Object* vparObj, const std::vector<float>& para) {
  if (Type == 3) {
    CallScope scope(*this);
    if (actionFloat) actionFloat(vparObj, Joined(parFloat, para));
  } else if (Type == 4) {
    CallScope scope(*this);
    if (actionOnePar && !para.empty()) actionOnePar->InvokeF(para[0]);
  } else {
    Invoke();
  }
}

// The sends of EventHandleMap do not come through here. Only a record built from an
// ObjectParAction responds, and a null object is passed on to its callback.
void GameHandler::InvokeWithObject(GameObject* par) {
  if (Type != 4 || !actionOnePar) return;
  CallScope scope(*this);
  actionOnePar->InvokeOBJ(par);
}

void GameHandler::clear() {
  // If that key is being sent on the process-wide bus, leaving its list raises the version, and
  // the sender gets an InvalidOperationError once this handler returns.
  if (!eventName.empty()) EventDispacher::GetInstance().removeListener(eventName, this);
  if (message) message->clear();
  if (parInt) parInt->clear();
  if (parFloat) parFloat->clear();
  Dropped old{std::move(message),      std::move(parInt),    std::move(parFloat),
              std::move(actionString), std::move(actionInt), std::move(actionFloat),
              std::move(actionOnePar), std::move(action)};
  actionString = nullptr;  // moved-from functions are not guaranteed empty
  actionInt = nullptr;
  actionFloat = nullptr;
  action = nullptr;
  // Outside a call, old is destroyed on return from here; during one it moves to dropped_, which
  // keeps a running ActionWithOnePar alive.
  if (calling_ > 0) dropped_.push_back(std::move(old));
}

}  // namespace fg
