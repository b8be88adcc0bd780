#pragma once
// A one-parameter callback record. Kinds 1 to 3 carry their argument with them (a bound
// call, run by Invoke); kinds 4 to 7 take it at call time, and only the call of their own
// kind reaches them: a call of another kind does nothing.
#include <cstdint>
#include <string>

#include "framework/events/callbacks.h"

namespace fg {

class ActionWithOnePar {
 public:
  std::string message;    // kind 1
  int32_t parInt = 0;     // kind 2
  float parFloat = 0.0f;  // kind 3
  StringValueAction actionString;
  IntValueAction actionInt;
  FloatValueAction actionFloat;
  FloatParAction actionF;   // kind 4
  IntParAction actionI;     // kind 5
  StringParAction actionS;  // kind 6
  ObjectParAction actionO;  // kind 7
  int32_t Type = 0;

  ActionWithOnePar() = default;
  // `anyfloat` is ignored. A FloatParAction picks this overload, a plain std::function the
  // bound call below.
  ActionWithOnePar(FloatParAction action, float anyfloat);
  explicit ActionWithOnePar(ObjectParAction action);
  explicit ActionWithOnePar(IntParAction action);
  explicit ActionWithOnePar(StringParAction action);
  ActionWithOnePar(StringValueAction vaction, std::string par);
  ActionWithOnePar(IntValueAction vaction, int32_t par);
  ActionWithOnePar(FloatValueAction vaction, float par);

  // Runs a bound call (kinds 1 to 3).
  void Invoke() const;
  void InvokeF(float par) const;
  void InvokeI(int32_t par) const;
  void InvokeS(const std::string& par) const;
  void InvokeOBJ(GameObject* par) const;
};

}  // namespace fg
