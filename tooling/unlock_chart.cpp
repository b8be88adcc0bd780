/*
 * Turns an UnlockTable into one tall picture: a title, a legend of the tunings, then a panel per
 * level stacked downwards. UnlockChartSize and DrawUnlockChart both group the rows with ByLevel
 * and add up PanelHeight, so the measured height and the drawn panels agree only while both use
 * the same constants. UnlockPanel scales its time axis from its own rows and gives each cell a
 * lane by its index in the row. That index also picks the legend colour, so cells must stay in the
 * order of table.tunings.
 */
#include "tooling/unlock_chart.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tooling/chart_drawing.h"
#include "tooling/money_chart.h"
#include "tooling/park_events.h"

namespace fg {
namespace {

using chart::Align;
using chart::Text;

constexpr int kWidth = 1200;
constexpr int kUnlockTitleHeight = 64;
constexpr int kLegendHeight = 40;
constexpr double kLabels = 170;      // the building names
constexpr double kCounts = 90;       // "k/n" right of the plot
constexpr double kLane = 16;         // one tuning's lane
constexpr double kRowGap = 10;
constexpr double kPanelHead = 30, kPanelFoot = 50;

// The levels in order, each with its rows.
std::map<int32_t, std::vector<const UnlockTable::Row*>> ByLevel(const UnlockTable& table) {
  std::map<int32_t, std::vector<const UnlockTable::Row*>> out;
  // Holds pointers into table.rows, so the table must outlive the map and its rows must not be
  // added or removed meanwhile. Within a level the table's row order is kept.
  for (const UnlockTable::Row& row : table.rows) out[row.level].push_back(&row);
  return out;
}

double RowHeight(const UnlockTable& table) {
  // With no tunings a row still gets one lane. Two tunings give 16 * 2 + 10 = 42.
  return kLane * static_cast<double>(std::max<size_t>(table.tunings.size(), 1)) + kRowGap;
}

double PanelHeight(const UnlockTable& table, size_t rows) {
  // Two rows with two tunings each give 30 + 42 * 2 + 50 = 164.
  return kPanelHead + RowHeight(table) * static_cast<double>(rows) + kPanelFoot;
}

void UnlockPanel(cairo_t* cr, const UnlockTable& table, int32_t level,
                 const std::vector<const UnlockTable::Row*>& rows, double y0) {
  const double left = kLabels, right = kWidth - kCounts - 20;
  const double top = y0 + kPanelHead, bottom = top + RowHeight(table) * static_cast<double>(rows.size());
  // The axis covers at least 10 seconds, so a panel where no run got there still has a scale and
  // px never divides by zero.
  double most = 10;
  for (const auto* row : rows)
    for (const UnlockTable::Cell& cell : row->cells)
      for (double t : cell.times) most = std::max(most, t);
  const double step = chart::NiceStep(most, 8);
  // Rounds up to a whole step so that the axis ends on a tick: with a step of 10, a latest time of
  // 43 gives 50.
  const double xMax = std::ceil(most / step) * step;
  // The clamp puts an infinite time on the right edge instead of outside the plot.
  auto px = [&](double t) { return left + (right - left) * std::min(t, xMax) / xMax; };

  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, 20, y0 + 20, "Level " + std::to_string(level), 15);
  cairo_set_line_width(cr, 1);
  chart::NoDash(cr);
  // The half step of slack keeps the last tick when repeated addition lands v slightly above xMax;
  // px then clamps it to the edge.
  for (double v = 0; v <= xMax + step / 2; v += step) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, px(v), top);
    cairo_line_to(cr, px(v), bottom);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, px(v), bottom);
    cairo_line_to(cr, px(v), bottom + 5);
    cairo_stroke(cr);
    Text(cr, px(v), bottom + 18, chart::TickLabel(v, step), 11, Align::kCentre);
  }
  Text(cr, (left + right) / 2, bottom + 38, "game time in the level (s)", 12, Align::kCentre);
  Text(cr, right + 12, top - 8, "got there", 11);

  for (size_t r = 0; r < rows.size(); ++r) {
    const UnlockTable::Row& row = *rows[r];
    const double rowTop = top + RowHeight(table) * static_cast<double>(r);
    if (r % 2 == 1) {
      cairo_set_source_rgba(cr, 0, 0, 0, 0.04);
      cairo_rectangle(cr, 10, rowTop, kWidth - 20, RowHeight(table));
      cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, left - 10, rowTop + RowHeight(table) / 2 + 4,
         row.building.empty() ? "level done" : BuildingDisplayName(row.building), 12, Align::kRight);
    for (size_t t = 0; t < row.cells.size(); ++t) {
      const UnlockTable::Cell& cell = row.cells[t];
      // The centre of the lane, with half the row gap above the first: 13 below rowTop for the
      // first tuning, 29 for the second.
      const double y = rowTop + kRowGap / 2 + kLane * (static_cast<double>(t) + 0.5);
      const unsigned colour = chart::TuningColour(t);
      // When no run got there, the lane shows only its colour square and "0/n".
      if (cell.reached > 0) {
        // The spread, to the edge with an arrow when it reaches "never".
        const bool open = !std::isfinite(cell.time.high);
        const double x1 = px(cell.time.low), x2 = open ? right : px(cell.time.high);
        chart::SetRgb(cr, colour);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x1, y);
        cairo_line_to(cr, x2, y);
        cairo_stroke(cr);
        if (open) {
          cairo_move_to(cr, right - 6, y - 4);
          cairo_line_to(cr, right, y);
          cairo_line_to(cr, right - 6, y + 4);
          cairo_stroke(cr);
        }
        for (double time : cell.times) {
          cairo_arc(cr, px(time), y, 3.5, 0, 2 * M_PI);
          chart::SetRgb(cr, colour, 0.75);
          // Keeps the circle's path after filling, so the thin black outline below can stroke the
          // same path.
          cairo_fill_preserve(cr);
          cairo_set_source_rgb(cr, 0, 0, 0);
          cairo_set_line_width(cr, 0.6);
          cairo_stroke(cr);
        }
        // An infinite median gets no tick, since px would draw it at the right edge like a real
        // time.
        if (std::isfinite(cell.time.median)) {
          cairo_set_source_rgb(cr, 0, 0, 0);
          cairo_set_line_width(cr, 2.5);
          cairo_move_to(cr, px(cell.time.median), y - 6.5);
          cairo_line_to(cr, px(cell.time.median), y + 6.5);
          cairo_stroke(cr);
        }
      }
      chart::SetRgb(cr, colour);
      cairo_rectangle(cr, right + 12, y - 5, 8, 8);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      Text(cr, right + 26, y + 4, std::to_string(cell.reached) + "/" + std::to_string(cell.runs), 11);
    }
  }
}

}  // namespace

ChartSize UnlockChartSize(const UnlockTable& table) {
  // One level with two rows and two tunings: 64 + 40 + 164, plus 10 of bottom margin, is 278.
  double height = kUnlockTitleHeight + kLegendHeight;
  for (const auto& [level, rows] : ByLevel(table)) height += PanelHeight(table, rows.size());
  return {kWidth, static_cast<int>(std::ceil(height)) + 10};
}

Result<void> DrawUnlockChart(const UnlockTable& table, const std::string& file) {
  const ChartSize size = UnlockChartSize(table);
  cairo_t* cr = chart::NewPicture(size.width, size.height);
  // The largest run count of any cell, so the heading can name more seeds than some levels or
  // tunings have.
  size_t seeds = 0;
  for (const UnlockTable::Row& row : table.rows)
    for (const UnlockTable::Cell& cell : row.cells) seeds = std::max(seeds, static_cast<size_t>(cell.runs));
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, 20, 30,
       "Game time to each unlock: a dot per seed, the median as a tick, the bar over the " +
           SpreadName(seeds) + " (" + std::to_string(seeds) + (seeds == 1 ? " seed)" : " seeds)"),
       17);
  Text(cr, 20, 52, "Runs: " + table.mode + "; a run that never got there pulls the bar to \"never\" (arrow)", 12);
  // The tunings' colours.
  double x = 20;
  const double ly = kUnlockTitleHeight + 20;
  for (size_t t = 0; t < table.tunings.size(); ++t) {
    chart::SetRgb(cr, chart::TuningColour(t));
    cairo_arc(cr, x + 5, ly - 4, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const std::string name = chart::Shortened(table.tunings[t], 40);
    Text(cr, x + 16, ly, name, 12);
    cairo_text_extents_t e;
    cairo_text_extents(cr, name.c_str(), &e);
    // The next entry starts after the dot's 16, the measured name and a gap of 30; the legend
    // stays on one line however many tunings there are.
    x += 16 + e.x_advance + 30;
  }
  // Starts and advances exactly as UnlockChartSize adds up the height; a change to one needs the
  // same change in the other.
  double y = kUnlockTitleHeight + kLegendHeight;
  for (const auto& [level, rows] : ByLevel(table)) {
    UnlockPanel(cr, table, level, rows, y);
    y += PanelHeight(table, rows.size());
  }
  return chart::Finish(cr, file);
}

}  // namespace fg
