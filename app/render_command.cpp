// `fairground render --out FILE.png [--at T]`: a top-down picture of the park at game time T,
// drawn with Cairo. Every kind has a letter or a shape besides its colour (the Okabe-Ito
// palette, readable with any colour vision), and a legend says which is which: cells, pads,
// the worker, visitors, goods, money and garbage in flight (each with a dashed line to where it
// lands), garbage lying about and the garbage station.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/common_options.h"
#include "app/simulation.h"
#include "fairground.h"

namespace fg::app {
namespace {

// The parser writes into these fields, and Render reads them once parsing is over.
struct RenderOptions {
  std::string out;
  // The help text in AddRenderCommand states this default as "30"; change both together.
  float at = 30.0f;
  uint64_t seed = kDefaultSeed;
  // 0 stands for "not given": the option's range starts at 1, so a user cannot ask for it.
  int32_t level = 0;
  bool autopilot = false;
  std::string tuning;
  std::string fromSave;
};

// How one type of cell is drawn and named in the legend. An empty letter leaves the cell blank,
// and `rgb` is 0xRRGGBB. In the table below the first row is also the fallback of KindOf, and the
// legend follows the table's order.
struct Kind {
  LevelCubeType type;
  const char* letter;
  const char* name;
  unsigned rgb;
};
// Okabe-Ito colours for the buildings; greys for the ground.
constexpr Kind kKinds[] = {
    {LevelCubeType::none, "", "road", 0xdddddd},
    {LevelCubeType::groupFollow, "", "covered by a building", 0xbbbbbb},
    {LevelCubeType::group1, "S", "start", 0x999999},
    {LevelCubeType::group2, "T", "ticket booth", 0xf0e442},
    {LevelCubeType::group3, "C", "coffee stand", 0xe69f00},
    {LevelCubeType::group4, "B", "balloon stand", 0x56b4e9},
    {LevelCubeType::group5, "R", "bear stand", 0xcc79a7},
    {LevelCubeType::group6, "W", "warehouse", 0x0072b2},
    {LevelCubeType::group7, "M", "carousel", 0x009e73},
    {LevelCubeType::group8, "F", "Ferris wheel", 0xd55e00},
};
// Pixels per cell: large enough to tell the pieces of the start area apart, smaller on the
// largest levels so that the picture stays a few thousand pixels wide.
constexpr double kMaxCell = 64.0, kMinCell = 16.0, kMaxParkPixels = 2400.0;
// Width in pixels of the column to the right of the park; a longer legend label needs a larger
// value.
constexpr double kLegend = 250.0;

// A type missing from the table is drawn as the first row, the road.
const Kind& KindOf(LevelCubeType t) {
  for (const Kind& k : kKinds)
    if (k.type == t) return k;
  return kKinds[0];
}

// Cairo wants each channel from 0 to 1: 0xe69f00 splits into 230, 159 and 0, each divided by 255.
void SetRgb(cairo_t* cr, unsigned rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                       (rgb & 255) / 255.0);
}

// Centres the drawn shape of `s` on (x, y). The bearing is the gap between the pen and the ink, so
// it is taken off as well: for a width of 10, a bearing of 1 and x = 50 the pen starts at 44 and
// the ink covers 45 to 55. The colour is the caller's. The font size stays changed, and a current
// point is left behind the text, which matters to the next path.
void Text(cairo_t* cr, double x, double y, const std::string& s, double size) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, s.c_str());
}

// Closed cells: the kind's colour under dark diagonal hatching.
void Hatch(cairo_t* cr, double x, double y, double size) {
  // The clip has to be undone by the restore, or all later drawing would be confined to this cell.
  // The new path drops leftovers that would otherwise become part of the clip.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, size, size);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  cairo_set_line_width(cr, 2);
  // Each line climbs one `size` to the right. Starting a full `size` left of the cell covers its
  // upper left corner too, and the clip cuts what sticks out. A size of 20 gives five lines, from
  // d = -20 to 12.
  for (double d = -size; d < size; d += 8) {
    cairo_move_to(cr, x + d, y + size);
    cairo_line_to(cr, x + d + size, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Only builds the path, with `r` from the centre to a corner; the caller fills or strokes it.
void Diamond(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x + r, y);
  cairo_line_to(cr, x, y + r);
  cairo_line_to(cr, x - r, y);
  cairo_close_path(cr);
}

// Path of an equilateral triangle around (x, y), pointing up because y grows downwards: 0.87 and
// 0.5 are the sine and cosine of 60 degrees. For r = 10 the tip is 10 above the centre and the
// base 5 below it, 8.7 to either side.
void Triangle(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x + r * 0.87, y + r * 0.5);
  cairo_line_to(cr, x - r * 0.87, y + r * 0.5);
  cairo_close_path(cr);
}

// Goods in flight: a small white square.
void Goods(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 4, y - 4, 8, 8);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The plain fill would drop the path; this one keeps it for the outline.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// Money in flight: a yellow coin marked "$".
void Coin(cairo_t* cr, double x, double y) {
  // Without a fresh path the arc would be joined by a line to the point the last text left behind.
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 5.5, 0, 2 * M_PI);
  SetRgb(cr, 0xf0e442);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Takes the black that was set for the outline.
  Text(cr, x, y, "$", 8);
}

// Garbage: a bold black cross, with its units beside it when it lies on the ground.
void Garbage(cairo_t* cr, double x, double y, int32_t units) {
  const double r = 4.5;
  cairo_new_path(cr);
  cairo_move_to(cr, x - r, y - r);
  cairo_line_to(cr, x + r, y + r);
  cairo_move_to(cr, x + r, y - r);
  cairo_line_to(cr, x - r, y + r);
  // The same cross is stroked twice, wide in white and then narrow in black. This leaves a rim of
  // about 1.15 pixels on each side, so the cross shows on dark cells as well.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // Callers pass 0 for garbage in flight, which gets no number.
  if (units > 0) {
    cairo_move_to(cr, x + r + 1, y - 1);
    cairo_set_font_size(cr, 9);
    cairo_show_text(cr, std::to_string(units).c_str());
  }
}

// The garbage station: a bin (a box under a lid) marked "G".
void Station(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 8, y - 6, 16, 14);
  SetRgb(cr, 0x009e73);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, x - 10, y - 8);
  cairo_line_to(cr, x + 10, y - 8);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The box reaches from y - 6 to y + 8, so its middle is y + 1.
  Text(cr, x, y + 1, "G", 10);
}

// Where a flight lands: a thin dashed line from it.
void FlightLine(cairo_t* cr, double x0, double y0, double x1, double y1) {
  // The dash pattern and the translucent colour must not outlast this call, or later outlines
  // would be dashed as well.
  cairo_save(cr);
  const double dash[] = {3.0, 2.0};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Must equal the number of item() calls in Legend, because the picture's height is computed from
// it.
constexpr int kLegendMarks = 9;  // the items after the kinds and the hatching
constexpr double kLegendRow = 26;
// Mirrors the steps of `y` in Legend: 28 for the heading, 26 for each of the 10 kinds and 9 marks,
// 30 for the hatched sample and 20 spare, 572 in all. Without an update here, added rows may run
// off the bottom of a small park's picture.
constexpr double kLegendHeight =
    28 + (std::size(kKinds) + kLegendMarks) * kLegendRow + 30 + 20;

// Works downwards with `y` as a cursor. In the rows of cell colours `y` is the top edge of a
// square, in the rows of marks it is the centre of the mark.
void Legend(cairo_t* cr, double left, double top) {
  double y = top + 14;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, left, y);
  cairo_set_font_size(cr, 15);
  cairo_show_text(cr, "Legend");
  y += 14;
  for (const Kind& k : kKinds) {
    SetRgb(cr, k.rgb);
    cairo_rectangle(cr, left, y, 20, 20);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Text(cr, left + 10, y + 10, k.letter, 12);
    cairo_move_to(cr, left + 28, y + 15);
    cairo_set_font_size(cr, 12);
    cairo_show_text(cr, k.name);
    y += kLegendRow;
  }
  SetRgb(cr, 0xe69f00);
  cairo_rectangle(cr, left, y, 20, 20);
  cairo_fill(cr);
  Hatch(cr, left, y, 20);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, left + 28, y + 15);
  cairo_show_text(cr, "hatched: not open yet");
  // More than a normal row, because `y` changes here from a top edge to a centre: the first mark
  // is centred 10 pixels below the hatched square.
  y += 30;
  // The `draw` callbacks capture `y` by reference, so each sees its own row, and the cursor moves
  // on only after the label. Colour and font size are set again because the marks leave their own
  // behind.
  auto item = [&](auto draw, const char* label) {
    draw();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, left + 28, y + 4);
    cairo_set_font_size(cr, 12);
    cairo_show_text(cr, label);
    y += kLegendRow;
  };
  // The outline here and the visitor's below use the line width of 1 left by the rows above; Hatch
  // restores it after its own lines.
  item([&] {
    Diamond(cr, left + 10, y, 9);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
  }, "unlock pad, price left to pay");
  item([&] {
    Triangle(cr, left + 10, y, 10);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
  }, "the worker");
  item([&] {
    cairo_new_path(cr);
    cairo_arc(cr, left + 10, y, 5, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
  }, "a visitor");
  item([&] { Goods(cr, left + 10, y); }, "goods in flight");
  item([&] { Coin(cr, left + 10, y); }, "money in flight");
  item([&] { Garbage(cr, left + 6, y, 4); }, "garbage and its units");
  item([&] {
    Garbage(cr, left + 4, y, 0);
    FlightLine(cr, left + 4, y, left + 20, y);
  }, "garbage in flight");
  item([&] { FlightLine(cr, left, y, left + 20, y); }, "a flight, to where it lands");
  item([&] { Station(cr, left + 10, y); }, "garbage station");
}

// What an object is drawn as among the things that move about.
enum class Mark { kNone, kGoods, kMoney, kGarbageInFlight, kGarbage };

// Sorts an object by its components; both the counting and the drawing in Draw rely on it, so the
// numbers in the heading match the marks. Flights are tested before lying garbage.
Mark MarkOf(GameObject& go) {
  if (!go.activeInTree()) return Mark::kNone;
  if (ArcFlight* flight = go.GetComponent<ArcFlight>()) {
    // The flight has used up its points, so the object no longer counts as moving.
    if (flight->flyStartIndex >= ArcFlight::kPoints) return Mark::kNone;
    if (go.GetComponent<GoldFlyToMoneyStack>()) return Mark::kMoney;
    if (go.GetComponent<GBFlyToPlayer>() || go.GetComponent<GBFlyToStation>())
      return Mark::kGarbageInFlight;
    // Any other flight counts as goods, so a new kind of flight needs its own test above.
    return Mark::kGoods;
  }
  // Garbage that landed in the bag rides with the worker, untagged.
  if (go.GetComponent<GarbageItem>() && go.HasTag(GarbageItem::kTag)) return Mark::kGarbage;
  return Mark::kNone;
}

// Draws the whole picture from the live park and writes it out; false means that there was no park
// or that the file could not be written. The order of the steps is the order of the layers: cells,
// pads, stations, visitors, the worker, then garbage and flights.
bool Draw(Runtime& runtime, const std::string& out, float at) {
  GridMapManager* map = GridMapManager::instance.get();
  if (!map || map->initedData.empty()) {
    std::fprintf(stderr, "fairground: no park to draw\n");
    return false;
  }
  // The extremes start reversed so that the first cell sets all of them. The check for an empty
  // map above ensures there is one; otherwise the subtractions below would overflow.
  int32_t minX = INT32_MAX, maxX = INT32_MIN, minZ = INT32_MAX, maxZ = INT32_MIN;
  for (const auto& [key, cell] : map->initedData) {
    minX = std::min(minX, cell->x());
    maxX = std::max(maxX, cell->x());
    minZ = std::min(minZ, cell->z());
    maxZ = std::max(maxZ, cell->z());
  }
  const double margin = 20, top = 56;
  // The longer side decides: 20 cells would allow 120 pixels each and get the cap of 64, 100 cells
  // get 24, and 300 cells would get 8 but are held at 16, so that park is 4800 pixels long.
  const double cellPx = std::clamp(
      kMaxParkPixels / std::max(maxX - minX + 1, maxZ - minZ + 1), kMinCell, kMaxCell);
  const double parkW = (maxX - minX + 1) * cellPx, parkH = (maxZ - minZ + 1) * cellPx;
  const int width = static_cast<int>(margin * 2 + parkW + kLegend);
  // A small park leaves the legend as the taller part: 5 rows of 64 plus the margin make 340, less
  // than 572, so the picture is 628 high.
  const int height = static_cast<int>(top + std::max(parkH + margin, kLegendHeight));
  // Maps a world coordinate to a pixel. A position of exactly n cell sizes is the middle of cell
  // n, hence the 0.5: with minX = -2 and 64 pixels per cell, world x = 0 lands at 20 + 2.5 * 64 =
  // 180.
  auto px = [&](float worldX) {
    return margin + (worldX / GridData::kCellSize - minX + 0.5) * cellPx;
  };
  // Turned over, because z grows upwards in the picture while pixel rows count downwards: the
  // cells of maxZ form the top row.
  auto py = [&](float worldZ) {
    return top + (maxZ - worldZ / GridData::kCellSize + 0.5) * cellPx;
  };

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  // A new image surface starts black, so the white ground has to be painted.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  int32_t flying = 0, garbage = 0;
  // A pass that only counts, since the heading is drawn before the marks themselves.
  runtime.ForEachObject([&](GameObject& go) {
    const Mark mark = MarkOf(go);
    garbage += mark == Mark::kGarbage;
    flying += mark != Mark::kNone && mark != Mark::kGarbage;
  });
  char title[96], counts[96];
  const int money = PlayerData::instance ? PlayerData::instance->GoldPoint : 0;
  std::snprintf(title, sizeof title, "Level %d at %.1f s, money %d",
                RandomLevelCreator::CurrentLevelNum(), static_cast<double>(at), money);
  std::snprintf(counts, sizeof counts, "%d in flight, %d pieces of garbage left", flying, garbage);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_size(cr, 16);
  cairo_move_to(cr, margin, 24);
  cairo_show_text(cr, title);
  cairo_set_font_size(cr, 13);
  cairo_move_to(cr, margin, 44);
  cairo_show_text(cr, counts);

  for (const auto& [key, cell] : map->initedData) {
    const Kind& k = KindOf(cell->gridType);
    // The upper left corner of the cell, so the half cell that `px` and `py` add is missing here.
    const double x = margin + (cell->x() - minX) * cellPx, y = top + (maxZ - cell->z()) * cellPx;
    SetRgb(cr, k.rgb);
    cairo_rectangle(cr, x, y, cellPx, cellPx);
    cairo_fill(cr);
    // Comes before the border and the letter, so that both stay readable on a closed cell.
    if (!map->IsdataUnlocked(key)) Hatch(cr, x, y, cellPx);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_line_width(cr, 0.5);
    cairo_rectangle(cr, x, y, cellPx, cellPx);
    cairo_stroke(cr);
    if (*k.letter) {
      cairo_set_source_rgb(cr, 0, 0, 0);
      // The letter scales with the cell: 25.6 at 64 pixels, 6.4 at 16.
      Text(cr, x + cellPx / 2, y + cellPx / 2, k.letter, cellPx * 0.4);
    }
  }
  if (UnlockFloorTriggerManager* pads = UnlockFloorTriggerManager::Current())
    for (const auto& [key, pad] : pads->triggerDic) {
      // Passes over empty entries, pads without unlock data and pads that are switched off.
      if (!pad || !pad->unlockData || !pad->gameObject()->activeInTree()) continue;
      const Vector3 p = pad->transform()->position();
      Diamond(cr, px(p.x), py(p.z), 12);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      // What is still owed: a price of 100 with 30 paid shows 70. It sits 20 pixels below the
      // centre, clear of the diamond, which reaches 12.
      Text(cr, px(p.x), py(p.z) + 20, std::to_string(pad->Price - pad->payedPrice), 11);
    }
  runtime.ForEachObject([&](GameObject& go) {
    if (go.GetComponent<GarbageStationTrigger>()) {
      const Vector3 p = go.transform()->position();
      Station(cr, px(p.x), py(p.z));
    }
  });
  runtime.ForEachObject([&](GameObject& go) {
    if (!go.GetComponent<NpcAI>()) return;
    const Vector3 p = go.transform()->position();
    cairo_new_path(cr);
    cairo_arc(cr, px(p.x), py(p.z), 4, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  });
  if (playerWorker* worker = playerWorker::instance.get()) {
    const Vector3 p = worker->transform()->position();
    Triangle(cr, px(p.x), py(p.z), 11);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
  }
  // Flights last, above everything they cross.
  runtime.ForEachObject([&](GameObject& go) {
    const Mark mark = MarkOf(go);
    if (mark == Mark::kNone) return;
    const Vector3 p = go.transform()->position();
    const double x = px(p.x), y = py(p.z);
    if (mark == Mark::kGarbage) {
      // The lookup cannot be null here, as MarkOf returns kGarbage only for an object with a
      // GarbageItem.
      Garbage(cr, x, y, go.GetComponent<GarbageItem>()->GetGridNum());
      return;
    }
    // The remaining marks all come from an ArcFlight, so the pointer is set. The line goes to the
    // last point of the curve and is drawn before the mark, which then covers its start.
    if (const ArcFlight* flight = go.GetComponent<ArcFlight>(); flight->IsFlying()) {
      const Vector3 end = flight->BzList.back();
      FlightLine(cr, x, y, px(end.x), py(end.z));
    }
    if (mark == Mark::kMoney) Coin(cr, x, y);
    else if (mark == Mark::kGarbageInFlight) Garbage(cr, x, y, 0);
    else Goods(cr, x, y);
  });
  // Starts one margin to the right of the park; `width` reserves kLegend pixels from there.
  Legend(cr, margin * 2 + parkW, top);
  cairo_destroy(cr);
  // Cairo keeps the first error on the surface, so a surface that could not be created is reported
  // here as well.
  const cairo_status_t status = cairo_surface_write_to_png(surface, out.c_str());
  cairo_surface_destroy(surface);
  // Cairo's and fontconfig's font caches live for the process; free them, one picture is drawn.
  cairo_debug_reset_static_data();
  // Has to follow Cairo's own reset, whose font caches hold fontconfig objects. Both come after
  // the context and the surface are gone, and no text may be drawn afterwards.
  FcFini();
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "fairground: cannot write '%s': %s\n", out.c_str(),
                 cairo_status_to_string(status));
    return false;
  }
  std::printf("picture: %s (%d × %d), %s\n", out.c_str(), width, height, counts);
  return true;
}

// Runs a simulation up to the asked time and draws from its end hook, where the runtime is at
// hand. Returns the exit status: 1 when the tuning, the save, the run or the picture fails.
int Render(const RenderOptions& o) {
  Simulation sim;
  sim.seed = o.seed;
  sim.level = o.level;
  // 60 frames make a second, rounded to the nearest frame: 30 s are 1800. At least one frame is
  // run, so --at 0 shows the park after its first frame, while the title still says 0.0 s.
  sim.frames = std::max<int64_t>(1, static_cast<int64_t>(o.at * 60.0f + 0.5f));
  sim.autopilot = o.autopilot;
  bool drawn = false;
  // Holds `drawn` and `o` by reference, which is sound because the hook is called while
  // RunSimulation is running, before Render returns.
  sim.atEnd = [&](Runtime& runtime) { drawn = Draw(runtime, o.out, o.at); };
  sim.atStart = [](Runtime& runtime) { std::printf("%s\n", StartOf(runtime).Text().c_str()); };
  if (!UseTuning(sim, o.tuning) || !UseCarriedSave(sim, o.fromSave)) return 1;
  InputRecording record;
  if (!RunSimulation(sim, &record)) return 1;
  // The run itself may succeed and the picture still fail, so its result is checked separately.
  return drawn ? 0 : 1;
}

}  // namespace

// The options live on the heap because the parser keeps references to the fields after this
// function has returned; the callback's copy of the pointer keeps them alive.
void AddRenderCommand(CLI::App& app, CommandAction& chosen) {
  auto o = std::make_shared<RenderOptions>();
  CLI::App* cmd = app.add_subcommand(
      "render", "Draw the park from above at game time T to a PNG file, with a legend");
  cmd->add_option("--out", o->out, "PNG file to write")->type_name("FILE")->required();
  AddSecondsOption(*cmd, "--at", o->at, 0.0f, "Game time of the picture", "30");
  AddSeedOption(*cmd, o->seed);
  AddLevelOption(*cmd, o->level, "the save's level, on a fresh save the first");
  AddTuningOption(*cmd, o->tuning, "JSON file of tuning values that override the scene's for the run");
  cmd->add_flag("--autopilot", o->autopilot, "Let the autopilot play until then");
  cmd->add_option("--from-save", o->fromSave,
                  "Start from a copy of this save file (one a run left); the file is only read "
                  "(default: a fresh save)")
      ->type_name("PATH");
  // Parsing only stores the action; main calls it later, once the verbosity is set. `chosen` is
  // held by reference and must outlive the parser's run.
  cmd->callback([&chosen, o] { chosen = [o] { return Render(*o); }; });
}

}  // namespace fg::app
