/*
 * Wires click callbacks, passes scene changes to a registered function and rearranges child
 * transforms. The path form of the button wiring finds the child and then goes through the object
 * form. Scene changes depend on a pointer shared by the whole process, which has to be set before
 * the first change is asked for.
 */
#include "framework/helpers/compment_helper.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "framework/buttons/animated_button.h"
#include "framework/buttons/object_button.h"
#include "runtime/ui/button.h"

namespace fg {

void CompmentHelper::SetButtonCall(GameObject* ButtonObject, std::function<void()> call) {
  if (!ButtonObject) return;
  if (auto* button = ButtonObject->GetComponent<Button>()) {
    // Listeners add up here, so wiring the same button twice leaves both callbacks in place, while
    // the ObjectButton branch keeps just the latest.
    button->onClick.AddListener(std::move(call));
  } else if (auto* object_button = ButtonObject->GetComponent<ObjectButton>()) {
    object_button->clickcall = std::move(call);
  } else if (auto* animated = ButtonObject->GetComponent<AnimatedButton>()) {
    animated->onClick.AddListener(std::move(call));
  }
}

void CompmentHelper::SetButtonCall(Transform* rootTrans, const std::string& ButtonPath,
                                   std::function<void()> call) {
  if (!rootTrans) return;
  if (Transform* t = rootTrans->Find(ButtonPath)) SetButtonCall(t->gameObject(), std::move(call));
}

namespace {
CompmentHelper::ScenceChangeCall scence_change = nullptr;
}  // namespace

// Passing null unregisters the function, after which a scene change aborts again.
void CompmentHelper::SetScenceChange(ScenceChangeCall call) { scence_change = call; }

void CompmentHelper::ScenceChange(GameObject* obj, const std::string& EnterSceneName) {
  if (!scence_change) {
    std::fprintf(stderr, "CompmentHelper::ScenceChange: no scene change is registered\n");
    std::abort();
  }
  scence_change(obj, EnterSceneName);
}

void CompmentHelper::SetZeroPos(Transform* t) {
  if (t) t->set_localPosition(Vector3::zero());
}

void CompmentHelper::MoveAllChild(Transform* t, Transform* toT) {
  if (!t || !toT || t == toT) return;
  // A snapshot: a child that cannot move (toT lies below it) stays and must not stall the walk.
  const std::vector<Transform*> children = t->children();
  for (Transform* child : children) child->SetParent(toT);
}

void CompmentHelper::RemoveAllChildren(Transform* t) {
  if (!t) return;
  while (t->childCount() > 0) {
    Transform* child = t->GetChild(0);
    // Detaching is what lowers childCount within the loop. Destroy waits for the end of the frame,
    // so without this step the same child would be found forever.
    child->SetParent(nullptr);
    Destroy(child->gameObject());
  }
}

}  // namespace fg
