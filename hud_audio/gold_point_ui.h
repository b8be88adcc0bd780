#pragma once
// The HUD money counter: redraws the player's money on "GE_flushPlayerData". Money flights to
// and from the HUD start or end at its icon.
#include "runtime/scene/game_object.h"

namespace fg {

class TextLabel;

class GoldPointUI : public Component {
 public:
  // Set when created.
  static inline Ref<GoldPointUI> instance;

  Ref<GameObject> moneyImage;
  Ref<TextLabel> text;

  // The label shows the player's money, when the progress holder exists.
  void FlushData();

  void Awake() override;
  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
