/*
 * Each constructor moves its callback into the member for that signature and sets Type, and Type
 * decides which call can run it. Invoke passes the argument stored at construction, while the
 * other calls pass the one they are given.
 */
#include "framework/events/action_with_one_par.h"

#include <utility>

namespace fg {

ActionWithOnePar::ActionWithOnePar(FloatParAction action, float /*anyfloat*/)
    : actionF(std::move(action)), Type(4) {}
ActionWithOnePar::ActionWithOnePar(ObjectParAction action) : actionO(std::move(action)), Type(7) {}
ActionWithOnePar::ActionWithOnePar(IntParAction action) : actionI(std::move(action)), Type(5) {}
ActionWithOnePar::ActionWithOnePar(StringParAction action) : actionS(std::move(action)), Type(6) {}
ActionWithOnePar::ActionWithOnePar(StringValueAction vaction, std::string par)
    : message(std::move(par)), actionString(std::move(vaction)), Type(1) {}
ActionWithOnePar::ActionWithOnePar(IntValueAction vaction, int32_t par)
    : parInt(par), actionInt(std::move(vaction)), Type(2) {}
ActionWithOnePar::ActionWithOnePar(FloatValueAction vaction, float par)
    : parFloat(par), actionFloat(std::move(vaction)), Type(3) {}

void ActionWithOnePar::Invoke() const {
  // A default-built record has Type 0 and falls to the default branch, as do kinds 4 to 7.
  switch (Type) {
    case 1:
      if (actionString) actionString(message);
      break;
    case 2:
      if (actionInt) actionInt(parInt);
      break;
    case 3:
      if (actionFloat) actionFloat(parFloat);
      break;
    default:
      break;
  }
}

// InvokeF on a record built from an IntParAction finds Type 5, not 4, and returns. The second test
// matters because calling an empty std::function throws.
void ActionWithOnePar::InvokeF(float par) const {
  if (Type == 4 && actionF) actionF(par);
}
void ActionWithOnePar::InvokeI(int32_t par) const {
  if (Type == 5 && actionI) actionI(par);
}
void ActionWithOnePar::InvokeS(const std::string& par) const {
  if (Type == 6 && actionS) actionS(par);
}
void ActionWithOnePar::InvokeOBJ(GameObject* par) const {
  if (Type == 7 && actionO) actionO(par);
}

}  // namespace fg
