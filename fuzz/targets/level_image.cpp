// A level image built into a park: PNG bytes (as the level files are), or else raw pixels for
// the fuzzer to shape directly: the first byte is the width, then four bytes (R, G, B, A) per
// pixel, bottom row first. The park is built, a few of its closed cells are opened, and it
// plays a few frames.
#include <algorithm>
#include <cstring>

#include "fairground.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "tests/support/park_holders.h"

namespace {

using namespace fg;

std::shared_ptr<const Texture2D> ImageOf(const uint8_t* data, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size >= 8 && std::memcmp(data, kSignature, 8) == 0) {
    auto image = Texture2D::DecodePng(fuzz::Bytes(data, size));
    return image ? std::make_shared<const Texture2D>(std::move(*image)) : nullptr;
  }
  if (size < 5) return nullptr;
  const int32_t width = std::max<int32_t>(1, data[0]);
  const size_t pixels = (size - 1) / 4;
  const auto height = static_cast<int32_t>((pixels + static_cast<size_t>(width) - 1) / width);
  auto image = std::make_shared<Texture2D>(width, height);
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* p = data + 1 + 4 * i;
    image->SetPixelAt(static_cast<int32_t>(i % width), static_cast<int32_t>(i / width),
                      {p[0], p[1], p[2], p[3]});
  }
  return image;
}

}  // namespace

FG_FUZZ_TARGET(level_image) {
  auto image = ImageOf(data, size);
  if (!image) return;
  fuzz::Sandbox sandbox;
  fg::testing::CreateParkHolders();
  GridLevelCreator* reader = fg::testing::CreateLevelRoot(image, "fuzz");
  sandbox.StepFrames(2);

  const bool fits = image->width() <= GridLevelCreator::kMaxLevelSide &&
                    image->height() <= GridLevelCreator::kMaxLevelSide;
  if (!fits) FG_FUZZ_CHECK(!reader->loadError().empty());
  if (!reader->loadError().empty() || !GridMapManager::instance) return;
  GridMapManager& map = *GridMapManager::instance;
  FG_FUZZ_CHECK(map.initedData.size() <= static_cast<size_t>(image->width()) * image->height());
  std::vector<GridData*> closed;
  for (const auto& [key, cell] : map.initedData)
    if (cell->IsNeedCreateUnlockArea() && closed.size() < 4) closed.push_back(cell.get());
  for (GridData* cell : closed) {
    map.UnlockGrid(*cell, false);
    sandbox.StepFrames(1);
  }
  sandbox.StepFrames(3);
}
