// `fairground render`: a PNG of the park, in the palette's colours, with the garbage left, or a
// clear refusal.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "runtime/image/texture2d.h"
#include "support/temp_dir.h"

namespace {

using fg::testing::RunShell;
using fg::testing::TempDir;

TEST(RenderCommand, DrawsTheParkWithItsKindsColoursAndRefusesAPlaceItCannotWrite) {
  TempDir dir;
  const std::string png = dir.File("park.png");
  const auto run = RunShell(std::string(FG_APP_PATH) + " render --at 5 --out '" + png + "' 2>&1");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto picture = fg::Texture2D::LoadPng(png);
  ASSERT_TRUE(picture) << picture.error().message;
  EXPECT_GT(picture->width(), 300);
  // The ticket booth's yellow and the warehouse's blue are there: the cells were drawn.
  std::set<uint32_t> colours;
  for (const auto& c : picture->pixels())
    colours.insert(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
  EXPECT_TRUE(colours.contains(0xf0e442));
  EXPECT_TRUE(colours.contains(0x0072b2));
  // The level's garbage lies in the start area until the worker picks it up.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, std::regex("([0-9]+) pieces of garbage left")))
      << run.output;
  EXPECT_GT(std::stoi(m[1].str()), 0) << run.output;

  const auto bad =
      RunShell(std::string(FG_APP_PATH) + " render --at 1 --out '" + dir.File("no/dir/p.png") + "' 2>&1");
  EXPECT_EQ(bad.status, 1) << bad.output;
  EXPECT_NE(bad.output.find("cannot write"), std::string::npos) << bad.output;
  EXPECT_EQ(RunShell(std::string(FG_APP_PATH) + " render --at 1 2>&1").status, 2);
}

}  // namespace
