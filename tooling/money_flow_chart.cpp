/*
 * Turns the money flows of many runs into median curves and draws them as a grid of stacked-area
 * panels. FlowBands walks each group of runs in one-second steps, with a cursor per run, and
 * stores the medians in a FlowBand. DrawMoneyFlowChart calls it, derives one set of axes from the
 * bands, paints panel by panel and ends with the legend. Building names are folded to kind indices
 * on the way, so layers, colours and legend share one order.
 */
#include "tooling/money_flow_chart.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "tooling/chart_drawing.h"
#include "tooling/money_chart.h"
#include "tooling/spread.h"

namespace fg {
namespace {

using chart::Align;
using chart::Text;

constexpr int kFlowPanelWidth = 560;
constexpr int kFlowPanelHeight = 400;
constexpr int kFlowTitleHeight = 64;
constexpr int kFlowLegendWidth = 250;
// Margins inside a panel, which leave a plot of 560 - 78 - 20 = 462 by 400 - 36 - 90 = 274. The
// bottom one has to hold the tick labels, the axis title and two lines of text, the lowest at 68
// below the plot.
constexpr double kFlowLeft = 78, kFlowRight = 20, kFlowTop = 36, kFlowBottom = 90;
// Relies on `unknow` coming right after the real kinds, numbered from 0. The colour table below
// needs an entry for each index under this count.
constexpr int kKindCount = static_cast<int>(buildingType::unknow);

// The kinds' colours, as `render` draws the buildings.
unsigned KindColour(int kind) {
  constexpr unsigned kColours[] = {0xf0e442, 0xe69f00, 0xcc79a7, 0x56b4e9,
                                   0x009e73, 0xd55e00, 0x0072b2};
  return kColours[kind % kKindCount];
}

// Drops the "#2" of a second building, so "coffee" and "coffee#2" give the same index; without a
// '#', find returns npos and substr keeps the whole name. A name that matches no kind counts as
// kind 0.
int KindOf(const std::string& name) {
  const std::string kind = name.substr(0, name.find('#'));
  for (int k = 0; k < kKindCount; ++k)
    if (ToString(static_cast<buildingType>(k)) == kind) return k;
  return 0;
}

// The last flow at or before `t`, or null when the run does not play then.
const MoneyFlow* FlowAt(const RunSeries& run, double t, size_t* next) {
  // `next` is the caller's cursor into this run's flows. It moves forward only, so `t` must not
  // fall between calls that share it. With flows at 0, 5 and 10, t = 7 moves it to index 1, and
  // the flow of time 5 holds until t reaches 10.
  const auto& flows = run.flows;
  // Past its last flow a run gives null instead of its final totals, so a finished run drops out
  // of the medians. The 1e-9 absorbs rounding in the times.
  if (flows.empty() || t < flows.front().time - 1e-9 || t > flows.back().time + 1e-9) return nullptr;
  while (*next + 1 < flows.size() && flows[*next + 1].time <= t + 1e-9) ++*next;
  return &flows[*next];
}

// The empty case is caught here, so a group without flows gets zero waits.
double FlowMedian(std::vector<double> v) { return v.empty() ? 0.0 : Percentile(std::move(v), 50); }

}  // namespace

// Bands come out in the order of GroupByLevelAndTuning. A group whose runs have no flows still
// gives a band, with an empty `time`, which the drawing code has to accept.
std::vector<FlowBand> FlowBands(const std::vector<RunSeries>& runs) {
  std::vector<FlowBand> bands;
  for (const RunGroup& g : GroupByLevelAndTuning(runs)) {
    const std::vector<const RunSeries*>& group = g.runs;
    FlowBand band;
    band.level = g.level;
    band.tuningIndex = g.tuningIndex;
    band.tuning = g.tuning;
    band.earned.resize(kKindCount);
    double last = 0;
    std::vector<double> broke, longest;
    std::map<std::string, std::vector<double>> stockOut;
    for (const RunSeries* run : group) {
      if (run->flows.empty()) continue;
      // The counts are cumulative, so a run's last flow holds its totals; the longest run sets how
      // far the time grid goes.
      last = std::max(last, run->flows.back().time);
      broke.push_back(run->flows.back().waitedBroke);
      longest.push_back(run->flows.back().longestWait);
      // Buildings of one kind are added up within the run before the median is taken: "coffee"
      // with 10 s and "coffee#2" with 5 s make one value of 15. A run without an entry for a kind
      // adds no value to that kind's median, not a zero.
      std::map<std::string, double> perKind;
      for (const auto& [name, seconds] : run->flows.back().stockOut)
        perKind[ToString(static_cast<buildingType>(KindOf(name)))] += seconds;
      for (const auto& [kind, seconds] : perKind) stockOut[kind].push_back(seconds);
    }
    band.waitedBroke = FlowMedian(broke);
    band.longestWait = FlowMedian(longest);
    for (auto& [kind, seconds] : stockOut) band.stockOut.emplace_back(kind, FlowMedian(seconds));
    // One cursor per run, kept over the whole time loop below; since t only grows there, each
    // run's flows are walked once.
    std::vector<size_t> next(group.size(), 0);
    // Counting in whole seconds and converting keeps t exact, where adding up a fractional step
    // would drift.
    for (int64_t k = 0;; ++k) {
      const double t = static_cast<double>(k);
      if (t > last + 1e-9) break;
      std::vector<std::vector<double>> earned(kKindCount);
      std::vector<double> unlocks, levelUps;
      for (size_t r = 0; r < group.size(); ++r) {
        const MoneyFlow* f = FlowAt(*group[r], t, &next[r]);
        if (!f) continue;
        // Starts every kind at zero, so a run that has earned nothing from a kind yet pulls its
        // median down instead of being left out.
        std::vector<double> perKind(kKindCount, 0.0);
        for (const auto& [name, gold] : f->earned) perKind[KindOf(name)] += static_cast<double>(gold);
        for (int kind = 0; kind < kKindCount; ++kind) earned[kind].push_back(perKind[kind]);
        unlocks.push_back(static_cast<double>(f->spentOnUnlocks));
        levelUps.push_back(static_cast<double>(f->spentOnLevelUps));
      }
      // More than half of the group's runs must be playing at t: of 4 runs, 2 are too few (4 <= 4)
      // and 3 are enough. Before the band has begun such a second is skipped; afterwards it ends
      // the band, so the curve has no gaps.
      if (unlocks.size() * 2 <= group.size()) {
        if (!band.time.empty()) break;
        continue;
      }
      // From here each list gets exactly one value, which keeps `earned`, `unlocks` and `levelUps`
      // as long as `time`. The drawing indexes them together.
      band.time.push_back(t);
      for (int kind = 0; kind < kKindCount; ++kind)
        band.earned[kind].push_back(FlowMedian(earned[kind]));
      band.unlocks.push_back(FlowMedian(unlocks));
      band.levelUps.push_back(FlowMedian(levelUps));
    }
    bands.push_back(std::move(band));
  }
  return bands;
}

ChartSize MoneyFlowChartSize(int levels, int tunings) {
  // Counts of zero are raised to one, so a chart without runs still has room for a panel. One
  // level and one tuning give 560 + 250 = 810 by 64 + 400 + 10 = 474.
  return {std::max(levels, 1) * kFlowPanelWidth + kFlowLegendWidth,
          kFlowTitleHeight + std::max(tunings, 1) * kFlowPanelHeight + 10};
}

Result<void> DrawMoneyFlowChart(const std::vector<RunSeries>& runs, const std::string& mode,
                                const std::string& file) {
  const std::vector<FlowBand> bands = FlowBands(runs);
  std::vector<int32_t> levels;
  std::vector<std::string> tunings;
  for (const FlowBand& b : bands) {
    if (std::find(levels.begin(), levels.end(), b.level) == levels.end()) levels.push_back(b.level);
    // The tuning's index is its row, so names are stored by index, not appended; the list grows
    // when a higher index turns up.
    if (b.tuningIndex >= tunings.size()) tunings.resize(b.tuningIndex + 1);
    tunings[b.tuningIndex] = b.tuning;
  }
  std::sort(levels.begin(), levels.end());
  // Shared axes: the longest band, the most taken in and the most paid out.
  double xMax = 10, up = 100, down = 100;
  // The starting values of 10 and 100 are lower bounds, which keep the scales from dividing by
  // zero when the bands are empty or hold only zeros. Heights are those of the whole stack, since
  // that is what gets drawn.
  for (const FlowBand& b : bands) {
    if (!b.time.empty()) xMax = std::max(xMax, b.time.back());
    for (size_t i = 0; i < b.time.size(); ++i) {
      double sum = 0;
      for (const auto& kind : b.earned) sum += kind[i];
      up = std::max(up, sum);
      down = std::max(down, b.unlocks[i] + b.levelUps[i]);
    }
  }
  const double xStep = chart::NiceStep(xMax, 6), yStep = chart::NiceStep(up + down, 7);
  // Rounding the limits up to whole steps puts the plot's edges on grid lines. As `down` is a
  // multiple of yStep, the lines counted up from -down also hit zero: with a step of 100, down =
  // 130 becomes 200 and the lines fall at -200, -100, 0 and so on.
  xMax = std::ceil(xMax / xStep) * xStep;
  up = std::ceil(up / yStep) * yStep;
  down = std::ceil(down / yStep) * yStep;

  const ChartSize size = MoneyFlowChartSize(static_cast<int>(levels.size()), static_cast<int>(tunings.size()));
  cairo_t* cr = chart::NewPicture(size.width, size.height);
  // A seed can be played on several levels and tunings, so the title counts distinct seeds, not
  // runs.
  std::set<uint64_t> seeds;
  for (const RunSeries& run : runs) seeds.insert(run.seed);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, 20, 30,
       "Where the money goes: gold taken in (above) and paid out (below) so far, median over " +
           std::to_string(seeds.size()) + (seeds.size() == 1 ? " seed" : " seeds"),
       18);
  Text(cr, 20, 52, "Runs: " + mode, 13);

  for (const FlowBand& b : bands) {
    const size_t column = static_cast<size_t>(std::find(levels.begin(), levels.end(), b.level) - levels.begin());
    const double x0 = static_cast<double>(column) * kFlowPanelWidth;
    const double y0 = kFlowTitleHeight + static_cast<double>(b.tuningIndex) * kFlowPanelHeight;
    const double left = x0 + kFlowLeft, right = x0 + kFlowPanelWidth - kFlowRight;
    const double top = y0 + kFlowTop, bottom = y0 + kFlowPanelHeight - kFlowBottom;
    // Game time to picture x, and gold to picture y. Cairo's y grows downwards, so `up` maps to
    // the top and -down to the bottom: with up = 300 and down = 100, zero lies three quarters of
    // the way down.
    auto px = [&](double t) { return left + (right - left) * std::min(t, xMax) / xMax; };
    auto py = [&](double m) { return top + (bottom - top) * (up - m) / (up + down); };
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, (left + right) / 2, y0 + 22,
         "Level " + std::to_string(b.level) + ", " + chart::Shortened(b.tuning, 40), 14, Align::kCentre);
    cairo_set_line_width(cr, 1);
    chart::NoDash(cr);
    // The half step of slack keeps the last grid line when repeated adding leaves v slightly above
    // xMax.
    for (double v = 0; v <= xMax + xStep / 2; v += xStep) {
      cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
      cairo_move_to(cr, px(v), top);
      cairo_line_to(cr, px(v), bottom);
      cairo_stroke(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      Text(cr, px(v), bottom + 16, chart::TickLabel(v, xStep), 11, Align::kCentre);
    }
    // Labels use the absolute value, so money paid out reads as a positive amount below zero.
    for (double v = -down; v <= up + yStep / 2; v += yStep) {
      cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
      cairo_move_to(cr, left, py(v));
      cairo_line_to(cr, right, py(v));
      cairo_stroke(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      Text(cr, left - 8, py(v) + 4, chart::TickLabel(std::fabs(v), yStep), 11, Align::kRight);
    }
    Text(cr, (left + right) / 2, bottom + 32, "game time in the level (s)", 12, Align::kCentre);
    chart::UpText(cr, x0 + 16, (top + bottom) / 2, "paid out  |  taken in (gold)", 12);
    // Stacked areas: each kind on the ones before it.
    std::vector<double> base(b.time.size(), 0.0);
    // Draws one layer and then raises `base` by its values, so the order of the calls is the order
    // of the stack. A sign of -1 mirrors the layer below zero while `base` itself keeps positive
    // sums.
    auto layer = [&](const std::vector<double>& values, double sign, unsigned rgb, double alpha) {
      if (b.time.empty()) return;
      cairo_new_path(cr);
      // Goes along the layer's upper edge from left to right and back along the base, which closes
      // the area. On a fresh path cairo's first line_to only sets the starting point.
      for (size_t i = 0; i < b.time.size(); ++i) cairo_line_to(cr, px(b.time[i]), py(sign * (base[i] + values[i])));
      for (size_t i = b.time.size(); i-- > 0;) cairo_line_to(cr, px(b.time[i]), py(sign * base[i]));
      cairo_close_path(cr);
      chart::SetRgb(cr, rgb, alpha);
      cairo_fill(cr);
      for (size_t i = 0; i < base.size(); ++i) base[i] += values[i];
    };
    for (int kind = 0; kind < kKindCount; ++kind) layer(b.earned[kind], 1, KindColour(kind), 0.85);
    // The payments stack from zero again; without this they would start below zero by the height
    // of all the earnings.
    std::fill(base.begin(), base.end(), 0.0);
    layer(b.unlocks, -1, 0x555555, 0.75);
    layer(b.levelUps, -1, 0xaaaaaa, 0.75);
    // The axes are drawn after the areas so that the fills do not cover them.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, left, py(0));
    cairo_line_to(cr, right, py(0));
    cairo_stroke(cr);
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, left, bottom);
    cairo_stroke(cr);
    // The level's waits, in words.
    char line[160];
    std::snprintf(line, sizeof line, "nothing affordable %.0f s, longest queue wait %.0f s", b.waitedBroke,
                  b.longestWait);
    Text(cr, left, bottom + 52, line, 11);
    std::string outs;
    // The entries carry kind names, which KindOf turns back into an index for the display name.
    for (const auto& [kind, seconds] : b.stockOut) {
      char part[64];
      std::snprintf(part, sizeof part, "%s%s %.0f s", outs.empty() ? "" : ", ",
                    DisplayName(static_cast<buildingType>(KindOf(kind))).c_str(), seconds);
      outs += part;
    }
    Text(cr, left, bottom + 68, "stock-outs: " + (outs.empty() ? std::string("none") : outs), 11);
  }
  // Legend.
  const double lx = static_cast<double>(std::max<size_t>(levels.size(), 1)) * kFlowPanelWidth + 10;
  double ly = kFlowTitleHeight + 30;
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, lx, ly, "Taken in by", 14);
  for (int kind = 0; kind < kKindCount; ++kind) {
    ly += 22;
    chart::SetRgb(cr, KindColour(kind), 0.85);
    cairo_rectangle(cr, lx, ly - 12, 24, 14);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, lx + 32, ly, DisplayName(static_cast<buildingType>(kind)), 12);
  }
  ly += 34;
  Text(cr, lx, ly, "Paid into", 14);
  // These colours and the 0.75 repeat the values of the two layer calls for payments, so a change
  // to one needs the other.
  for (const auto& [rgb, label] : {std::pair<unsigned, const char*>{0x555555, "unlocks"}, {0xaaaaaa, "level-ups"}}) {
    ly += 22;
    chart::SetRgb(cr, rgb, 0.75);
    cairo_rectangle(cr, lx, ly - 12, 24, 14);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, lx + 32, ly, label, 12);
  }
  ly += 34;
  Text(cr, lx, ly, "each layer: median over the", 12);
  Text(cr, lx, ly + 16, "seeds still in the level", 12);
  return chart::Finish(cr, file);
}

}  // namespace fg
