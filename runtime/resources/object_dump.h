#pragma once
// A readable description of live objects in the template file format, with every field's
// current value: loading it back as a file makes the same objects. Handles into the dumped
// trees are written as paths; a handle to anything outside them as {"outside": "<path>"},
// which a file cannot hold.
#include <string>
#include <vector>

namespace fg {

class GameObject;

std::string Dump(GameObject& root);
std::string Dump(const std::vector<GameObject*>& roots);

}  // namespace fg
