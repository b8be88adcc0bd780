#pragma once
// Loading a scene in the background: Runtime::StartSceneLoad.
//
// A background load has two phases, both run at the end of a frame (after deferred
// destruction, before a LoadScene change):
//   preparation  a slice of work per frame (reading and parsing the scene file, for the file
//                loader); the current scene plays on meanwhile.
//   activation   once prepared and allowed: exactly LoadSceneNow(name), so the current scene's
//                objects (all but the persistent ones) are destroyed and the new ones made.
// The operation reports:
//   progress     0 .. 0.9 while preparing; 0.9 while prepared and held back
//                (activationAllowed false); 1 once the scene is active.
//   isDone       the scene is active, or the load failed (error() says why; progress stays).
// Loads run one after another in the order they were asked for: a load held back holds every
// later one back. With no preparer installed a load is prepared at once.
// Everything happens on the main thread, so a run with background loads is deterministic.
#include <memory>
#include <string>

namespace fg {

// One scene's preparation, advanced a slice per frame until it is finished or has failed.
class ScenePreparation {
 public:
  struct Progress {
    float fraction = 0.0f;  // of the work done, 0..1
    bool finished = false;
    std::string error;  // set when the scene cannot be loaded; preparation then stops
  };
  virtual ~ScenePreparation() = default;
  virtual Progress Step() = 0;
};

// The background load of one scene, shared by the runtime and whoever asked for it.
class BackgroundSceneLoad {
 public:
  explicit BackgroundSceneLoad(std::string sceneName) : scene_name_(std::move(sceneName)) {}

  // False holds the prepared scene back; set it true to let the switch happen.
  bool activationAllowed = true;

  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return scene_name_; }
  // Why the load failed; empty while it has not.
  const std::string& error() const { return error_; }

 private:
  friend class Runtime;
  std::string scene_name_;
  float progress_ = 0.0f;
  bool prepared_ = false;
  bool done_ = false;
  std::string error_;
};

}  // namespace fg
