#pragma once
// The retry button: it appears only on "GE_ShowRetryUI", and a click hides it and rebuilds the
// same level ("GE_ReStartGame").
#include "runtime/scene/component.h"

namespace fg {

class RetryButtonUI : public Component {
 public:
  void Start() override;
};

}  // namespace fg
