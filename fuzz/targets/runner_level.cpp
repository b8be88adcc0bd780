// A runner level composed from any field values and built from the shipped group templates:
// the input's first bytes are the numbers and switches of a LevelGroupPath, the rest its
// variant strings separated by '|' (start, mid1, mid2, mid3, bufferBlock, end).
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "runner/level_group.h"
#include "runner/level_group_creator.h"
#include "runner/level_group_path.h"
#include "runner/level_move_path.h"
#include "runtime/scene/game_object.h"

namespace {

// Reads numbers off the front of the input; zeros once it runs out.
struct Reader {
  const uint8_t* data;
  size_t size;
  template <typename T>
  T Next() {
    T value{};
    const size_t n = std::min(sizeof(T), size);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
  }
};

}  // namespace

FG_FUZZ_TARGET(runner_level) {
  Reader in{data, size};
  fg::fuzz::Sandbox sandbox;
  fg::GameObject* root = fg::GameObject::Create("RunnerLevel");
  root->SetActive(false);  // fields first, then the first frame
  auto* path = root->AddComponent<fg::LevelGroupPath>();
  // Few enough slots to keep an input fast; the slot limit has a test of its own.
  path->MidRandTime = static_cast<int32_t>(in.Next<int16_t>() % 400);
  const auto flags = in.Next<uint8_t>();
  path->IsCanRepeat = flags & 1;
  path->isBossEnd = flags & 2;
  path->IsLeftTurn = flags & 4;
  path->type1Rate = in.Next<float>();
  path->type2Rate = in.Next<float>();
  path->type3Rate = in.Next<float>();
  path->bufferBlockRate = in.Next<float>();
  path->turnBlockRate = in.Next<float>();
  path->turnBlockStart = in.Next<float>();
  path->turnBlockEnd = in.Next<float>();
  path->turnBlockMaxCount = in.Next<int32_t>();
  std::vector<std::string*> texts{&path->start, &path->mid1, &path->mid2,
                                  &path->mid3,  &path->bufferBlock, &path->end};
  std::string_view rest(reinterpret_cast<const char*>(in.data), in.size);
  for (std::string* text : texts) {
    const size_t bar = rest.find('|');
    *text = std::string(rest.substr(0, bar));
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
  }
  root->SetActive(true);
  sandbox.StepFrames(2);

  auto* creator = root->GetComponent<fg::LevelGroupCreator>();
  FG_FUZZ_CHECK(creator != nullptr);
  FG_FUZZ_CHECK(path->pathList.size() <= 2 + 3 * static_cast<size_t>(std::max(path->MidRandTime, 0)));
  FG_FUZZ_CHECK(creator->createRootList.size() <= path->pathList.size());
  // Every group built is chained end to start, and the path holds each meeting point once.
  size_t points = 0;
  const fg::LevelGroup* last = nullptr;
  for (const auto& ref : creator->createRootList) {
    FG_FUZZ_CHECK(static_cast<bool>(ref));
    const auto* group = ref->GetComponent<fg::LevelGroup>();
    FG_FUZZ_CHECK(group && group->MissingPoint().empty());
    points += group->WayPoints().size() - (last ? 1 : 0);
    if (last) {
      const fg::Vector3 end = last->endPos->transform()->position();
      const fg::Vector3 start = group->startPos->transform()->position();
      FG_FUZZ_CHECK(end.x == start.x && end.y == start.y && end.z == start.z);
    }
    last = group;
  }
  FG_FUZZ_CHECK(creator->movePath->posList.size() == points);
}
