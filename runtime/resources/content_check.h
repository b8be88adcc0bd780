#pragma once
// Loads every template, scene and sound file under the content root and reports each that
// fails.
#include <vector>

#include "runtime/resources/load_result.h"

namespace fg {

struct ContentReport {
  size_t templates = 0;  // files checked as templates
  size_t scenes = 0;     // files under Scenes/, checked as scenes
  size_t sounds = 0;     // .wav, .ogg, .flac and .mp3 files, decoded whole
  std::vector<LoadError> errors;
};

// Every .json file under the content root: those under Scenes/ as scenes, the others as
// templates (by the resource path of their file name); every sound file as an audio clip.
ContentReport CheckContent();

}  // namespace fg
