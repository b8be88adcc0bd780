/*
 * Draws the bands that MoneyBands makes of the runs into one picture and hands it to
 * chart::Finish, whose result is returned. SharedAxes looks at all bands before the first panel is
 * drawn, since every panel needs the same scale. Panel then draws one level at a given corner, and
 * Legend fills the column on the right. A tuning's index is what ties its band, its line and its
 * legend entry together, so the list of tunings has to keep the order the bands use.
 */
#include "tooling/money_chart.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "tooling/chart_drawing.h"
#include "tooling/money_bands.h"

namespace fg {
namespace {

using chart::Align;
using chart::Text;

constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 420;
constexpr int kColumns = 3;
constexpr int kTitleHeight = 64;
constexpr int kLegendWidth = 280;
// One row of panels needs only 64 + 420 = 484 pixels, so a chart of up to three levels gets its
// height from this.
constexpr int kMinHeight = 560;
// The plot area inside a panel.
constexpr double kLeft = 78, kRight = 20, kTop = 36, kBottom = 56;
constexpr const char* kMoneyAxis = "money (gold)";

// The starting maxima are lower limits: with no data the axes still span 10 seconds and 100 gold,
// and Panel never divides by zero.
struct Axes {
  double xMax = 10, yMax = 100, xStep = 1, yStep = 1;
};

// One pair of axes for every panel, so that levels compare at a glance.
Axes SharedAxes(const std::vector<MoneyBand>& bands) {
  Axes a;
  for (const MoneyBand& b : bands) {
    if (!b.time.empty()) a.xMax = std::max(a.xMax, b.time.back());
    // An infinite end would stretch the axis without limit, so it is left out here; Panel draws
    // its bar past the edge instead.
    if (b.end && std::isfinite(b.end->high)) a.xMax = std::max(a.xMax, b.end->high);
    for (double m : b.high) a.yMax = std::max(a.yMax, m);
  }
  a.xStep = chart::NiceStep(a.xMax, 6);
  a.yStep = chart::NiceStep(a.yMax, 6);
  // Rounded up to a whole step so that the last grid line falls on the axis end: with a step of
  // 50, a maximum of 130 becomes 150.
  a.xMax = std::ceil(a.xMax / a.xStep) * a.xStep;
  a.yMax = std::ceil(a.yMax / a.yStep) * a.yStep;
  return a;
}

void EndMark(cairo_t* cr, double x, double y, unsigned rgb) {
  cairo_rectangle(cr, x - 5, y - 5, 10, 10);
  chart::SetRgb(cr, rgb);
  // The path is kept after the fill so that the black outline follows the same square.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// x0 and y0 are the panel's top left corner. Grid and labels go first, then the data inside a
// clip, then the notes on unfinished runs outside it.
void Panel(cairo_t* cr, const Axes& a, const std::vector<const MoneyBand*>& bands, int level,
           double x0, double y0) {
  const double left = x0 + kLeft, right = x0 + kPanelWidth - kRight;
  const double top = y0 + kTop, bottom = y0 + kPanelHeight - kBottom;
  // The plot is 502 pixels wide and 328 high. Cairo's y grows downwards, so money is subtracted
  // from the bottom: 50 gold on an axis of 200 lies 82 pixels above it.
  auto px = [&](double t) { return left + (right - left) * std::min(t, a.xMax) / a.xMax; };
  auto py = [&](double m) { return bottom - (bottom - top) * m / a.yMax; };

  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, (left + right) / 2, y0 + 22, "Level " + std::to_string(level), 15, Align::kCentre);
  cairo_set_line_width(cr, 1);
  chart::NoDash(cr);
  // The half step of slack keeps the last tick when the repeated additions overshoot the maximum
  // by a rounding error.
  for (double v = 0; v <= a.xMax + a.xStep / 2; v += a.xStep) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, px(v), top);
    cairo_line_to(cr, px(v), bottom);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, px(v), bottom);
    cairo_line_to(cr, px(v), bottom + 5);
    cairo_stroke(cr);
    Text(cr, px(v), bottom + 19, chart::TickLabel(v, a.xStep), 11, Align::kCentre);
  }
  for (double v = 0; v <= a.yMax + a.yStep / 2; v += a.yStep) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, left, py(v));
    cairo_line_to(cr, right, py(v));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, left - 5, py(v));
    cairo_line_to(cr, left, py(v));
    cairo_stroke(cr);
    Text(cr, left - 8, py(v) + 4, chart::TickLabel(v, a.yStep), 11, Align::kRight);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, left, bottom);
  cairo_line_to(cr, right, bottom);
  cairo_stroke(cr);
  Text(cr, (left + right) / 2, bottom + 42, "game time in the level (s)", 13, Align::kCentre);
  chart::UpText(cr, x0 + 18, (top + bottom) / 2, kMoneyAxis, 13);

  cairo_save(cr);
  // The clip leaves 8 pixels above and to the right of the plot, so that lines and end bars at the
  // very edge are not cut in half.
  cairo_rectangle(cr, left, top - 8, right - left + 8, bottom - top + 8);
  cairo_clip(cr);
  // Bands first, lines over all bands, the ends over everything.
  for (const MoneyBand* b : bands) {
    if (b->time.empty()) continue;
    cairo_new_path(cr);
    // The outline runs along the high values to the right and back along the low ones. On an empty
    // path cairo_line_to only sets the starting point, so no cairo_move_to is needed.
    for (size_t i = 0; i < b->time.size(); ++i) cairo_line_to(cr, px(b->time[i]), py(b->high[i]));
    for (size_t i = b->time.size(); i-- > 0;) cairo_line_to(cr, px(b->time[i]), py(b->low[i]));
    cairo_close_path(cr);
    chart::SetRgb(cr, chart::TuningColour(b->tuningIndex), 0.18);
    cairo_fill(cr);
  }
  for (const MoneyBand* b : bands) {
    if (b->time.empty()) continue;
    cairo_new_path(cr);
    for (size_t i = 0; i < b->time.size(); ++i) cairo_line_to(cr, px(b->time[i]), py(b->median[i]));
    chart::SetRgb(cr, chart::TuningColour(b->tuningIndex));
    cairo_set_line_width(cr, 2.5);
    chart::TuningDash(cr, b->tuningIndex);
    cairo_stroke(cr);
  }
  // The dash stays set on the context after the last median line; without this the end bars would
  // be dashed too.
  chart::NoDash(cr);
  for (const MoneyBand* b : bands) {
    // The median is infinite when too many runs never ended the level. Then there is no square to
    // place, and only the note below tells of it.
    if (!b->end || !std::isfinite(b->end->median)) continue;
    // At the height of the median line where it ends; a little apart per tuning.
    const double y = (b->median.empty() ? py(0) : py(b->median.back())) - 8.0 * static_cast<double>(b->tuningIndex);
    chart::SetRgb(cr, chart::TuningColour(b->tuningIndex));
    cairo_set_line_width(cr, 2);
    // With an infinite high the bar runs on to the edge of the clip, beyond the axis end.
    const double high = std::isfinite(b->end->high) ? px(b->end->high) : right + 8;
    cairo_move_to(cr, px(b->end->low), y);
    cairo_line_to(cr, high, y);
    cairo_stroke(cr);
    for (double x : {px(b->end->low), high}) {
      cairo_move_to(cr, x, y - 4);
      cairo_line_to(cr, x, y + 4);
      cairo_stroke(cr);
    }
    EndMark(cr, px(b->end->median), y, chart::TuningColour(b->tuningIndex));
  }
  cairo_restore(cr);
  // Runs that never ended the level, said in words.
  double y = top + 14;
  // One line per tuning with unfinished runs, each 15 pixels below the last; finished tunings take
  // no space.
  for (const MoneyBand* b : bands)
    if (b->ended < b->runs) {
      chart::SetRgb(cr, chart::TuningColour(b->tuningIndex));
      cairo_rectangle(cr, left + 8, y - 9, 9, 9);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      Text(cr, left + 22, y,
           std::to_string(b->runs - b->ended) + " of " + std::to_string(b->runs) +
               " runs never ended this level",
           11);
      y += 15;
    }
}

// Entry i uses the colour and dash of tuning index i, the same calls Panel makes for its bands. y
// is moved down as the entries are written, so the explanations start below the last tuning.
void Legend(cairo_t* cr, const std::vector<std::string>& tunings, const std::string& spread,
            double x, double y) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, x, y, "Tunings", 15);
  y += 8;
  for (size_t i = 0; i < tunings.size(); ++i) {
    y += 24;
    chart::SetRgb(cr, chart::TuningColour(i), 0.18);
    cairo_rectangle(cr, x, y - 12, 40, 14);
    cairo_fill(cr);
    chart::SetRgb(cr, chart::TuningColour(i));
    cairo_set_line_width(cr, 2.5);
    chart::TuningDash(cr, i);
    cairo_move_to(cr, x, y - 5);
    cairo_line_to(cr, x + 40, y - 5);
    cairo_stroke(cr);
    chart::NoDash(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, x + 50, y, chart::Shortened(tunings[i], 30), 12);
  }
  y += 36;
  Text(cr, x, y, "line: median over the seeds", 12);
  y += 18;
  Text(cr, x, y, "band: " + spread + " of the seeds", 12);
  y += 18;
  Text(cr, x, y, "(of the runs still in the level)", 12);
  y += 28;
  // A grey square, as the mark means the same for every tuning.
  EndMark(cr, x + 8, y - 4, 0x999999);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, x + 22, y, "level done: median time,", 12);
  y += 18;
  Text(cr, x + 22, y, "bar: " + spread, 12);
}

}  // namespace

ChartSize MoneyChartSize(int levels) {
  const int n = std::max(levels, 1);
  // The rows are rounded up: 4 levels give (4 + 2) / 3 = 2 rows, so the picture is 3 * 600 + 280 =
  // 2080 wide and 64 + 2 * 420 = 904 high. No levels count as one.
  const int columns = std::min(n, kColumns), rows = (n + kColumns - 1) / kColumns;
  return {columns * kPanelWidth + kLegendWidth,
          std::max(kTitleHeight + rows * kPanelHeight, kMinHeight)};
}

Result<void> DrawMoneyChart(const std::vector<RunSeries>& runs, const std::string& mode,
                            const std::string& file) {
  const std::vector<MoneyBand> bands = MoneyBands(runs);
  std::vector<std::string> tunings;
  std::set<int32_t> levelSet;
  std::set<uint64_t> seeds;
  for (const RunSeries& run : runs) {
    // Kept in order of first appearance, as tuningIndex is; a sorted set would give the legend the
    // wrong colours. The levels do come from a set, so the panels go up by level.
    if (std::find(tunings.begin(), tunings.end(), run.tuning) == tunings.end())
      tunings.push_back(run.tuning);
    levelSet.insert(run.level);
    seeds.insert(run.seed);
  }
  const std::vector<int32_t> levels(levelSet.begin(), levelSet.end());
  const ChartSize size = MoneyChartSize(static_cast<int>(levels.size()));
  cairo_t* cr = chart::NewPicture(size.width, size.height);
  const std::string spread = SpreadName(seeds.size());
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, 20, 30,
       "Money over game time: median and " + spread + " over " + std::to_string(seeds.size()) +
           (seeds.size() == 1 ? " seed" : " seeds") + ", " + std::to_string(tunings.size()) +
           (tunings.size() == 1 ? " tuning" : " tunings"),
       18);
  Text(cr, 20, 52, "Runs: " + mode, 13);
  const Axes axes = SharedAxes(bands);
  for (size_t i = 0; i < levels.size(); ++i) {
    std::vector<const MoneyBand*> mine;
    for (const MoneyBand& b : bands)
      if (b.level == levels[i]) mine.push_back(&b);
    // The integer division happens before the cast, which gives whole rows: the fifth level, i =
    // 4, lands in column 1 and row 1, at x 600 and y 484.
    Panel(cr, axes, mine, levels[i], static_cast<double>(i % kColumns) * kPanelWidth,
          kTitleHeight + static_cast<double>(i / kColumns) * kPanelHeight);
  }
  // The same column count as in MoneyChartSize, so that the legend falls into the width reserved
  // for it: at x 610 for one level, 1810 for three or more.
  const int columns = std::min<int>(std::max<int>(static_cast<int>(levels.size()), 1), kColumns);
  Legend(cr, tunings, spread, columns * kPanelWidth + 10, kTitleHeight + 30);
  return chart::Finish(cr, file);
}

}  // namespace fg
