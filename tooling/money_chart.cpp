/*
 * Draws a set of runs into one picture and writes it as a PNG. DrawMoneyChart collects the
 * distinct tunings, seeds and levels, sizes the image, then has Panel plot the runs of one level
 * at a time and Legend explain the colours, dashes and marks. Panel and Legend both take a seed's
 * colour from the same Context, so the two agree. The helpers draw through one cairo context whose
 * colour, line width, dash and font size persist between calls, so a dash pattern left on would
 * show up in whatever is stroked next.
 */
#include "tooling/money_chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace fg {
namespace {

// Sizes are in pixels. With the margins below, a panel's plot area is 600 - 75 - 20 = 505 wide and
// 420 - 36 - 56 = 328 high.
constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 420;
constexpr int kColumns = 3;
constexpr int kTitleHeight = 50;
constexpr int kLegendWidth = 250;
// One row of panels needs only 50 + 420 = 470, but the legend can be taller: starting at 80, with
// eight seeds, the repeat note, two tunings and the hollow mark, its last baseline is at 506.
// Adding legend rows means raising this.
constexpr int kMinHeight = 510;
// The plot area inside a panel.
constexpr double kLeft = 75, kRight = 20, kTop = 36, kBottom = 56;
constexpr size_t kLegendSeeds = 8;

// Okabe-Ito: told apart with any colour vision; after eight seeds the colours repeat.
constexpr unsigned kSeedColours[] = {0x000000, 0xe69f00, 0x56b4e9, 0x009e73,
                                     0xf0e442, 0x0072b2, 0xd55e00, 0xcc79a7};

void SetRgb(cairo_t* cr, unsigned rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                       (rgb & 255) / 255.0);
}

enum class Align { kLeft, kCentre, kRight };

void Text(cairo_t* cr, double x, double y, const std::string& s, double size,
          Align align = Align::kLeft) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  const double dx = align == Align::kLeft ? 0 : align == Align::kCentre ? e.width / 2 : e.width;
  // Alignment works on the inked box, not the pen advance: taking off x_bearing puts the ink's
  // left edge, centre or right edge at x. y stays the baseline.
  cairo_move_to(cr, x - dx - e.x_bearing, y);
  cairo_show_text(cr, s.c_str());
}

// A step of 1, 2 or 5 times a power of ten giving at most `most` steps over `range`.
double NiceStep(double range, int most) {
  // Guards the logarithm below, which has no finite value for a zero range.
  if (range <= 0) return 1;
  const double raw = range / most;
  // For a range of 1300 and at most 6 steps, raw is 216.7 and power 100; 100 and 200 are too
  // small, so the step is 500.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw) return m * power;
  // Reached only if rounding in the logarithm leaves even ten times the power just under raw.
  return 10 * power;
}

std::string TickLabel(double v, double step) {
  char buf[32];
  // The step decides the form, so one axis does not mix both: with a step of 2000, 4000 reads
  // "4k", while with a step of 500, 1000 stays "1000".
  if (step >= 1000 && std::fmod(v, 1000) == 0) std::snprintf(buf, sizeof buf, "%gk", v / 1000);
  else std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The mark of a milestone, centred on (x, y).
void MarkPath(cairo_t* cr, ParkEvent::Kind kind, double x, double y) {
  // Text leaves a current point behind, so the mark starts from an empty path.
  cairo_new_path(cr);
  switch (kind) {
    case ParkEvent::Kind::kUnlock:
      cairo_move_to(cr, x, y - 6);
      cairo_line_to(cr, x + 6, y);
      cairo_line_to(cr, x, y + 6);
      cairo_line_to(cr, x - 6, y);
      break;
    case ParkEvent::Kind::kLevelUp:
      cairo_move_to(cr, x, y - 6);
      cairo_line_to(cr, x + 5.5, y + 4);
      cairo_line_to(cr, x - 5.5, y + 4);
      break;
    case ParkEvent::Kind::kLevelDone:
      cairo_rectangle(cr, x - 5, y - 5, 10, 10);
      break;
  }
  cairo_close_path(cr);
}

// Filled in the colour for the first tuning, hollow for the second; always outlined.
void Mark(cairo_t* cr, ParkEvent::Kind kind, double x, double y, unsigned rgb, bool hollow) {
  MarkPath(cr, kind, x, y);
  if (hollow) cairo_set_source_rgb(cr, 1, 1, 1);
  else SetRgb(cr, rgb);
  // Keeps the path, which the stroke below needs for the outline.
  cairo_fill_preserve(cr);
  SetRgb(cr, hollow ? rgb : 0x000000);
  cairo_set_line_width(cr, hollow ? 2 : 1);
  cairo_stroke(cr);
}

void LineStyle(cairo_t* cr, bool dashed) {
  static const double kDash[] = {9, 5};
  // A dash count of 0 turns dashing off; otherwise the line runs 9 units on, 5 off.
  cairo_set_dash(cr, kDash, dashed ? 2 : 0, 0);
}

// The money at `t`: the last sample at or before it.
double MoneyAt(const RunSeries& run, double t) {
  // A time before the first sample gets the first sample's money, and a run without samples gets
  // 0.
  double money = run.samples.empty() ? 0 : run.samples.front().money;
  for (const ParkSample& s : run.samples) {
    // Stopping here relies on samples being in time order. The small tolerance lets a sample taken
    // at the event's own time count despite rounding.
    if (s.time > t + 1e-9) break;
    money = s.money;
  }
  return money;
}

// What must be the same across all panels and the legend: a seed or tuning keeps its place in
// these lists, and so its look, on every level.
struct Context {
  std::vector<std::string> tunings;
  std::vector<uint64_t> seeds;  // in order of first appearance
  unsigned ColourOf(uint64_t seed) const {
    const auto at = std::find(seeds.begin(), seeds.end(), seed) - seeds.begin();
    // The ninth seed has index 8, and 8 % 8 = 0 gives it the first colour again.
    return kSeedColours[static_cast<size_t>(at) % std::size(kSeedColours)];
  }
  bool Dashed(const std::string& tuning) const { return !tunings.empty() && tuning != tunings[0]; }
};

void Panel(cairo_t* cr, const Context& c, const std::vector<const RunSeries*>& runs, int level,
           double x0, double y0) {
  const double left = x0 + kLeft, right = x0 + kPanelWidth - kRight;
  const double top = y0 + kTop, bottom = y0 + kPanelHeight - kBottom;
  // Lower bounds for the axes, so that short, penniless or empty runs still give a scale above
  // zero to divide by.
  double maxTime = 10, maxMoney = 100;
  for (const RunSeries* run : runs)
    for (const ParkSample& s : run->samples) {
      maxTime = std::max(maxTime, s.time);
      maxMoney = std::max(maxMoney, static_cast<double>(s.money));
    }
  const double xStep = NiceStep(maxTime, 6), yStep = NiceStep(maxMoney, 6);
  // Rounds each axis up to a whole step so that it ends on a tick: a maximum of 1300 with a step
  // of 500 gives 1500.
  const double xMax = std::ceil(maxTime / xStep) * xStep, yMax = std::ceil(maxMoney / yStep) * yStep;
  auto px = [&](double t) { return left + (right - left) * t / xMax; };
  // Cairo's y grows downwards, so more money means a smaller y.
  auto py = [&](double m) { return bottom - (bottom - top) * m / yMax; };

  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, (left + right) / 2, y0 + 22, "Level " + std::to_string(level), 15, Align::kCentre);
  // Grid and ticks.
  cairo_set_line_width(cr, 1);
  LineStyle(cr, false);
  // The extra half step keeps the last tick even when repeated addition drifts slightly past xMax.
  for (double v = 0; v <= xMax + xStep / 2; v += xStep) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, px(v), top);
    cairo_line_to(cr, px(v), bottom);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, px(v), bottom);
    cairo_line_to(cr, px(v), bottom + 5);
    cairo_stroke(cr);
    Text(cr, px(v), bottom + 19, TickLabel(v, xStep), 11, Align::kCentre);
  }
  for (double v = 0; v <= yMax + yStep / 2; v += yStep) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, left, py(v));
    cairo_line_to(cr, right, py(v));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, left - 5, py(v));
    cairo_line_to(cr, left, py(v));
    cairo_stroke(cr);
    Text(cr, left - 8, py(v) + 4, TickLabel(v, yStep), 11, Align::kRight);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, left, bottom);
  cairo_line_to(cr, right, bottom);
  cairo_stroke(cr);
  Text(cr, (left + right) / 2, bottom + 42, "game time (s)", 13, Align::kCentre);
  // The move and quarter turn for the upright label must be undone, or everything after it would
  // be drawn rotated.
  cairo_save(cr);
  cairo_translate(cr, x0 + 18, (top + bottom) / 2);
  cairo_rotate(cr, -M_PI / 2);
  Text(cr, 0, 0, "money", 13, Align::kCentre);
  cairo_restore(cr);

  // Lines, then the marks over all of them.
  cairo_save(cr);
  // The clip reaches 8 pixels past the top and right edges, so a mark at the maximum, 6 pixels
  // from centre to tip, is not cut off.
  cairo_rectangle(cr, left, top - 8, right - left + 8, bottom - top + 8);
  cairo_clip(cr);
  for (const RunSeries* run : runs) {
    if (run->samples.empty()) continue;
    // On an empty path the first cairo_line_to acts as a move, so the loop needs no special first
    // point.
    cairo_new_path(cr);
    for (const ParkSample& s : run->samples) cairo_line_to(cr, px(s.time), py(s.money));
    SetRgb(cr, c.ColourOf(run->seed));
    cairo_set_line_width(cr, 2);
    LineStyle(cr, c.Dashed(run->tuning));
    cairo_stroke(cr);
  }
  // Back to solid, or the outlines of the marks would take the last run's dashes.
  LineStyle(cr, false);
  for (const RunSeries* run : runs)
    for (const ParkEvent& e : run->events)
      Mark(cr, e.kind, px(e.time), py(MoneyAt(*run, e.time)), c.ColourOf(run->seed),
           c.Dashed(run->tuning));
  cairo_restore(cr);
}

// Here y is a running baseline: each entry first moves it down, then draws, so entries can be
// added without placing the later ones by hand.
void Legend(cairo_t* cr, const Context& c, double x, double y) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, x, y, "Legend", 15);
  y += 26;
  Text(cr, x, y, "seed (line colour)", 12);
  y += 8;
  for (size_t i = 0; i < c.seeds.size() && i < kLegendSeeds; ++i) {
    y += 20;
    SetRgb(cr, c.ColourOf(c.seeds[i]));
    cairo_set_line_width(cr, 3);
    LineStyle(cr, false);
    cairo_move_to(cr, x, y - 4);
    cairo_line_to(cr, x + 34, y - 4);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, x + 44, y, "seed " + std::to_string(c.seeds[i]), 12);
  }
  // Names the first seed that reuses a colour, the ninth in order of appearance.
  if (c.seeds.size() > kLegendSeeds) {
    y += 20;
    Text(cr, x, y, "(colours repeat from seed " + std::to_string(c.seeds[kLegendSeeds]) + ")", 11);
  }
  y += 34;
  Text(cr, x, y, "tuning (line style)", 12);
  y += 8;
  for (size_t i = 0; i < c.tunings.size(); ++i) {
    y += 20;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2);
    LineStyle(cr, i > 0);
    cairo_move_to(cr, x, y - 4);
    cairo_line_to(cr, x + 34, y - 4);
    cairo_stroke(cr);
    LineStyle(cr, false);
    std::string name = c.tunings[i];
    // Keeps the end of a long name: 3 dots and the last 23 characters make 26 again.
    if (name.size() > 26) name = "..." + name.substr(name.size() - 23);
    Text(cr, x + 44, y, name, 12);
  }
  y += 34;
  Text(cr, x, y, "marks", 12);
  y += 8;
  const std::pair<ParkEvent::Kind, const char*> marks[] = {
      {ParkEvent::Kind::kUnlock, "building unlocked"},
      {ParkEvent::Kind::kLevelUp, "building levelled up"},
      {ParkEvent::Kind::kLevelDone, "level done"}};
  for (const auto& [kind, label] : marks) {
    y += 22;
    // Grey is not in the seed palette, so the samples do not seem to belong to a run.
    Mark(cr, kind, x + 17, y - 4, 0x999999, false);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, x + 44, y, label, 12);
  }
  if (c.tunings.size() > 1) {
    y += 22;
    Mark(cr, ParkEvent::Kind::kUnlock, x + 17, y - 4, 0x999999, true);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, x + 44, y, "hollow: the dashed tuning", 12);
  }
}

}  // namespace

ChartSize MoneyChartSize(int levels) {
  const int n = std::max(levels, 1);
  // Rows round up: 4 levels take 3 columns and (4 + 2) / 3 = 2 rows, a picture of 2050 by 890. No
  // levels count as one, which leaves room for the legend.
  const int columns = std::min(n, kColumns), rows = (n + kColumns - 1) / kColumns;
  return {columns * kPanelWidth + kLegendWidth,
          std::max(kTitleHeight + rows * kPanelHeight, kMinHeight)};
}

bool DrawMoneyChart(const std::vector<RunSeries>& runs, const std::string& file,
                    std::string* error) {
  Context c;
  // A set, so that panels come in ascending level order whatever the order of the runs.
  std::set<int32_t> levelSet;
  for (const RunSeries& run : runs) {
    if (std::find(c.tunings.begin(), c.tunings.end(), run.tuning) == c.tunings.end())
      c.tunings.push_back(run.tuning);
    if (std::find(c.seeds.begin(), c.seeds.end(), run.seed) == c.seeds.end())
      c.seeds.push_back(run.seed);
    levelSet.insert(run.level);
  }
  const std::vector<int32_t> levels(levelSet.begin(), levelSet.end());
  const ChartSize size = MoneyChartSize(static_cast<int>(levels.size()));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height);
  cairo_t* cr = cairo_create(surface);
  // A new RGB24 surface starts out black, so the page is painted white first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  std::string title = "Money over game time, " + std::to_string(c.seeds.size()) +
                      (c.seeds.size() == 1 ? " seed" : " seeds");
  if (c.tunings.size() > 1) title += ", two tunings (solid and dashed)";
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, 20, 32, title, 18);
  for (size_t i = 0; i < levels.size(); ++i) {
    // Points into the caller's runs, which stay unchanged for the whole call.
    std::vector<const RunSeries*> mine;
    for (const RunSeries& run : runs)
      if (run.level == levels[i]) mine.push_back(&run);
    // Panels fill row by row: the fifth level, i = 4, lands in column 1 of row 1, at x 600 and y
    // 50 + 420 = 470.
    Panel(cr, c, mine, levels[i], static_cast<double>(i % kColumns) * kPanelWidth,
          kTitleHeight + static_cast<double>(i / kColumns) * kPanelHeight);
  }
  // Must match the column count in MoneyChartSize, which reserves the legend's strip to the right
  // of the last column.
  const int columns = std::min<int>(std::max<int>(static_cast<int>(levels.size()), 1), kColumns);
  Legend(cr, c, columns * kPanelWidth + 10, kTitleHeight + 30);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  // Released before the status is looked at, so both outcomes free it.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write '" + file + "': " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace fg
