#pragma once
// Loads every template and scene file under the content root and reports each that fails.
#include <vector>

#include "runtime/resources/load_result.h"

namespace fg {

struct ContentReport {
  size_t templates = 0;  // files checked as templates
  size_t scenes = 0;     // files under Scenes/, checked as scenes
  std::vector<LoadError> errors;
};

// Every .json file under the content root: those under Scenes/ as scenes, the others as
// templates (by the resource path of their file name).
ContentReport CheckContent();

}  // namespace fg
