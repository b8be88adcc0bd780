#pragma once
// The one road from a resource path to a live object, and raw text resources.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/resources/template.h"

namespace fg {

class GameObject;

class ResourceHelper {
 public:
  // A new instance of the template at resource path `name`, active or not as saved, named
  // like the template. A missing or damaged template writes a line naming the path (and what
  // is wrong) to the log and gives null.
  static GameObject* LoadRes(const std::string& name);
  static GameObject* Load(const std::string& name) { return LoadRes(name); }
  // The template itself, without an instance; null (and a log line) when there is none.
  static std::shared_ptr<const Template> LoadObj(const std::string& path);
  // The part of a file name from 10 characters past the first "Resources" (past "Resources/")
  // to the next ".":
  // "Assets/Resources/Data/cfg.txt" gives "Data/cfg".
  static std::string GetName(const std::string& fileName);
  // The bytes of the text resource named by `fileName` cut before its first ".txt"; nothing
  // (and the IO trace line "unsupport file type, name = " + fileName) when there is none.
  static std::optional<std::vector<uint8_t>> QueryFileContent(const std::string& fileName);
};

// Removes every "(Clone)" from the object's name (null does nothing).
void StripCloneFromName(GameObject* go);

}  // namespace fg
