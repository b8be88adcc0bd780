#pragma once
// Getting, attaching and removing components; wiring buttons; moving and clearing children.
// A missing object is skipped everywhere.
#include <functional>
#include <string>

#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

class CompmentHelper {
 public:
  // The object's component of type T, attached first when it has none; null for no object.
  template <typename T>
  static T* GetOrAddCompmentToObject(Transform* t) {
    return t ? GetOrAddCompment<T>(t->gameObject()) : nullptr;
  }
  template <typename T>
  static T* GetOrAddCompment(GameObject* vObj) {
    if (!vObj) return nullptr;
    if (T* c = vObj->GetComponent<T>()) return c;
    return vObj->AddComponent<T>();
  }
  template <typename T>
  static T* GetAddCompment(GameObject* vObj) {
    return GetOrAddCompment<T>(vObj);
  }

  // Destroys (at the end of the frame) the object's component of type T, if it has one.
  template <typename T>
  static void RemoveCompmentToObject(Transform* t) {
    if (!t) return;
    if (T* c = t->gameObject()->template GetComponent<T>()) Destroy(c);
  }

  // Makes `call` the object's click handler: added to a standard button's listeners, replacing
  // an ObjectButton's callback, or added to an AnimatedButton's listeners, whichever the object
  // carries first in that order.
  static void SetButtonCall(GameObject* ButtonObject, std::function<void()> call);
  // The same for the child at `ButtonPath` below `rootTrans` (empty: `rootTrans` itself).
  static void SetButtonCall(Transform* rootTrans, const std::string& ButtonPath,
                            std::function<void()> call);

  // Attaches a SceneChange that starts loading `EnterSceneName`, unless the object carries one
  // already (whatever scene it loads). The scene flow, a layer above, provides the change
  // through SetScenceChange (at RegisterComponents); calling it before then is a programming
  // error and aborts.
  using ScenceChangeCall = void (*)(GameObject* obj, const std::string& EnterSceneName);
  static void ScenceChange(GameObject* obj, const std::string& EnterSceneName);
  static void SetScenceChange(ScenceChangeCall call);

  static void SetZeroPos(Transform* t);
  // Moves every child of `t` under `toT`, keeping their order and world placement; nothing
  // when they are the same.
  static void MoveAllChild(Transform* t, Transform* toT);
  // Detaches every child and destroys it at the end of the frame.
  static void RemoveAllChildren(Transform* t);
};

}  // namespace fg
