#pragma once
// What the report's pictures share: the colours of the tunings, text, axis steps and ticks, and
// writing the surface to a PNG file.
#include <cairo.h>

#include <cstddef>
#include <string>

#include "runtime/resources/load_result.h"

namespace fg::chart {

// Okabe-Ito, told apart with any colour vision: blue, orange, bluish green, vermillion,
// reddish purple, sky blue, then black; after that the colours repeat, with other dashes.
unsigned TuningColour(size_t tuning);
// Solid for the first tuning, then dash patterns, so that print in grey still tells them apart.
void TuningDash(cairo_t* cr, size_t tuning);
void NoDash(cairo_t* cr);

void SetRgb(cairo_t* cr, unsigned rgb, double alpha = 1.0);

enum class Align { kLeft, kCentre, kRight };
void Text(cairo_t* cr, double x, double y, const std::string& s, double size,
          Align align = Align::kLeft);
// Text turned a quarter left, centred on (x, y): an axis title.
void UpText(cairo_t* cr, double x, double y, const std::string& s, double size);

// A step of 1, 2 or 5 times a power of ten giving at most `most` steps over `range`.
double NiceStep(double range, int most);
// "1500" or "1.5k" on steps of a thousand and more.
std::string TickLabel(double v, double step);
// A name cut to `most` bytes from its end, "..." in front.
std::string Shortened(const std::string& name, size_t most);

// A white surface of that size with the sans-serif face chosen.
cairo_t* NewPicture(int width, int height);
// Writes it to `file` and frees it; the error says why when the file cannot be written.
Result<void> Finish(cairo_t* cr, const std::string& file);

}  // namespace fg::chart
