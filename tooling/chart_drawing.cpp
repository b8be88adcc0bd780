/*
 * Wraps cairo for drawing charts: a picture begins with NewPicture, is drawn on through the
 * colour, dash and text helpers, and ends with Finish, which also destroys the context. The
 * helpers change the state of the context they are given, so a colour or dash stays in force until
 * the next call sets another. The step from NiceStep is meant to go on to TickLabel, which picks
 * its format by it.
 */
#include "tooling/chart_drawing.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace fg::chart {
namespace {

constexpr unsigned kTuningColours[] = {0x0072b2, 0xe69f00, 0x009e73, 0xd55e00,
                                       0xcc79a7, 0x56b4e9, 0x000000};

}  // namespace

unsigned TuningColour(size_t tuning) { return kTuningColours[tuning % std::size(kTuningColours)]; }

void TuningDash(cairo_t* cr, size_t tuning) {
  // Rows are padded with zeros, and only the used entries are passed on, since cairo treats a dash
  // array of nothing but zeros as an error; a count of 0 means a solid line. Five dashes against
  // seven colours make 35 different pairs before one repeats.
  static const double kDashes[][4] = {{0, 0, 0, 0}, {10, 5, 0, 0}, {3, 4, 0, 0},
                                      {12, 4, 3, 4}, {6, 3, 6, 8}};
  const size_t k = tuning % std::size(kDashes);
  const int n = k == 0 ? 0 : kDashes[k][2] > 0 ? 4 : 2;
  cairo_set_dash(cr, kDashes[k], n, 0);
}

void NoDash(cairo_t* cr) { cairo_set_dash(cr, nullptr, 0, 0); }

void SetRgb(cairo_t* cr, unsigned rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                        (rgb & 255) / 255.0, alpha);
}

void Text(cairo_t* cr, double x, double y, const std::string& s, double size, Align align) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // Alignment goes by the inked width, so the bearing is taken off as well; y remains the
  // baseline.
  const double dx = align == Align::kLeft ? 0 : align == Align::kCentre ? e.width / 2 : e.width;
  cairo_move_to(cr, x - dx - e.x_bearing, y);
  cairo_show_text(cr, s.c_str());
}

void UpText(cairo_t* cr, double x, double y, const std::string& s, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Cairo's y axis points down, so a negative angle turns the text to read upwards.
  cairo_rotate(cr, -M_PI / 2);
  Text(cr, 0, 0, s, size, Align::kCentre);
  cairo_restore(cr);
}

double NiceStep(double range, int most) {
  if (range <= 0) return 1;
  // For a range of 70 and at most 5 steps, raw is 14 and power 10; 10 is too small, so the step is
  // 20.
  const double raw = range / most;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

std::string TickLabel(double v, double step) {
  char buf[32];
  if (v == 0) return "0";
  // On steps of 500, 1500 becomes "1.5k" while 500 stays "500".
  if (step >= 1000 && std::fmod(v, 1000) == 0) std::snprintf(buf, sizeof buf, "%gk", v / 1000);
  else if (step >= 500 && std::fmod(v, 100) == 0 && v >= 1000) std::snprintf(buf, sizeof buf, "%gk", v / 1000);
  else std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Shortened(const std::string& name, size_t most) {
  return name.size() > most && most > 3 ? "..." + name.substr(name.size() - (most - 3)) : name;
}

cairo_t* NewPicture(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_surface_destroy(surface);  // the context holds it
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  return cr;
}

Result<void> Finish(cairo_t* cr, const std::string& file) {
  cairo_surface_t* surface = cairo_get_target(cr);
  cairo_surface_flush(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  // Done before the status is looked at, so a failed write frees the context and its surface too.
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS)
    return LoadError{"", "", "cannot write '" + file + "': " + cairo_status_to_string(status)};
  return {};
}

}  // namespace fg::chart
