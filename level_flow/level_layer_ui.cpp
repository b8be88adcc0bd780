/*
 * Draws the level's progress as a row of segments, each filled by its own rate. Start collects the
 * segments and listens for the flush event. A flush reads the number of segments and their rates
 * from LevelInfoConfig, while Update notices a changed count and then shows or hides segments and
 * resizes the bar.
 */
#include "level_flow/level_layer_ui.h"

#include <algorithm>
#include <memory>

#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "framework/events/game_handler.h"
#include "game_floor/level_info_config.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_size.h"

namespace fg {

void LevelProgress::SetRate(float rate) {
  if (!img) img = GetComponent<Image>();
  if (Image* image = img.get()) image->set_fillAmount(rate);
}

void LevelProgress::SetRateByCount(int32_t c) {
  // The casts keep the fraction, which whole-number division would drop. With MaxCount 4, a count
  // of 3 gives 0.75, and 5 is held at 1.
  SetRate(std::clamp(static_cast<float>(c) / static_cast<float>(MaxCount), 0.0f, 1.0f));
}

void LevelProgress::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, img);
  FG_FIELD(v, MaxCount);
}

void LevelLayerUI::Start() {
  Transform* bar = transform();
  // Takes at most one segment from each direct child and skips children without one, so a
  // segment's index can differ from its child's index.
  for (int32_t i = 0; i < bar->childCount(); ++i)
    if (auto* segment = bar->GetChild(i)->gameObject()->GetComponentInChildren<LevelProgress>(true))
      progressUIS.emplace_back(segment);
  SetProgressCount(count);
  Ref<LevelLayerUI> self(this);
  EventDispacher::GetInstance().addListener(
      GameEventStr::FlushLevelProgressUI,
      std::make_shared<GameHandler>(std::function<void()>([self] {
        if (self) self->FlushLevelProgressUI();
      })));
  FlushLevelProgressUI();
}

void LevelLayerUI::Update() {
  // A flush changes only count, so the row itself follows on the next Update.
  if (count != showingcount) SetProgressCount(count);
}

void LevelLayerUI::SetProgressCount(int32_t vcount) {
  for (size_t i = 0; i < progressUIS.size(); ++i) {
    LevelProgress* segment = progressUIS[i].get();
    Transform* holder = segment ? segment->transform()->parent() : nullptr;
    // The segment's parent is switched, not the segment, so whatever else sits under that holder
    // goes with it. A count of 3 shows indexes 0 to 2.
    if (holder) holder->gameObject()->SetActive(static_cast<int32_t>(i) < vcount);
  }
  if (auto* rect = GetComponent<RectSize>())
    rect->size.x = vcount == 3 ? kWidth3 : vcount >= 4 && vcount <= 6 ? kWidth4To6 : kWidthOther;
  // This stores count rather than vcount; the two agree because both callers pass count. A caller
  // passing another number would break the comparison in Update.
  showingcount = count;
}

void LevelLayerUI::SetProgressRate(int32_t index, float rate) {
  // The level may ask for more segments than the bar has; the extra indexes are ignored here.
  if (index < 0 || index >= static_cast<int32_t>(progressUIS.size())) return;
  if (LevelProgress* segment = progressUIS[static_cast<size_t>(index)].get())
    segment->SetRate(rate);
}

void LevelLayerUI::FlushLevelProgressUI() {
  LevelInfoConfig* config = LevelInfoConfig::instance.get();
  if (!config) return;
  count = config->info.LevelProgressCount;
  for (int32_t index = 0; index < count; ++index)
    SetProgressRate(index, config->info.GetProgressRate(index));
}

void LevelLayerUI::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, count);
  FG_FIELD(v, showingcount);
  FG_FIELD(v, progressUIS);
}

}  // namespace fg
