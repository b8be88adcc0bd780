#pragma once
// Markers that remember which template an object was made from.
#include <string>

#include "runtime/resources/fields.h"
#include "runtime/scene/component.h"

namespace fg {

// Written by TemplatePathConfig::GetObject when asked; read when the object is released.
class TemplatePathData : public Component {
 public:
  std::string templatePath;
  void VisitFields(FieldVisitor& v) override { FG_FIELD(v, templatePath); }
};

// Set on the scene object; nothing reads it.
class DirectTemplatePath : public Component {
 public:
  std::string TemplatePath;
  void VisitFields(FieldVisitor& v) override { FG_FIELD(v, TemplatePath); }
};

}  // namespace fg
